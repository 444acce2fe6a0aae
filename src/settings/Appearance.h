#pragma once

#include <QString>

namespace kavo {

// Follow the system's colour scheme, or force light or dark.
enum class Appearance { system, light, dark };

QString rawValue(Appearance appearance);
// "system" and "dark" as named; anything else, a missing value included, is light.
Appearance appearanceFromRaw(const QString& raw);

} // namespace kavo
