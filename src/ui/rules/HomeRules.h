#pragma once

#include <QString>
#include <QtGlobal>

namespace kavo::ui {

// The home screen's greeting for an hour of the day (0–23): morning from 5 to 11, evening
// from 12 to 21, night otherwise.
QString greetingForHour(int hour);

// The width of a card in the home screen's horizontal rows, for the available width.
qreal rowCardWidth(qreal availableWidth);

// A resume fraction is worth a progress bar only strictly between these bounds.
bool showsProgress(double fraction);

} // namespace kavo::ui
