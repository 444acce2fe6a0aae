#pragma once

#include <QString>
#include <QtGlobal>

namespace kavo::player {

// libVLC 3 reports times only as milliseconds; these are the texts the player shows for them:
// "MM:SS" below an hour, "H:MM:SS" from an hour on.

// The current time, rounded down to the second; an unknown (negative) time reads "00:00".
QString elapsedText(qint64 timeMs);

// The time left, with a leading "-", rounded up to the second so that elapsed and remaining
// add up to the length. Without a known length (live streams) it reads "-00:00".
QString remainingText(qint64 timeMs, qint64 lengthMs);

} // namespace kavo::player
