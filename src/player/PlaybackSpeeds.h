#pragma once

#include <QList>
#include <QString>

namespace kavo::player {

// The speeds the player offers, slowest first.
QList<float> playbackSpeeds();

// The speed followed by "×": a whole number without decimals ("1×", "2×"), any other in its
// shortest single-precision decimal form ("0.75×", "1.25×").
QString speedText(float rate);

// Speeds are compared as single-precision numbers, as the engine keeps them.
constexpr bool isSameSpeed(float choice, float rate) {
    return choice == rate;
}

} // namespace kavo::player
