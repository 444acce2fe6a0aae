/*
 * Turns engine times in milliseconds into the player's clock texts; both public functions cut the
 * time to whole seconds and hand it to clockText.
 */
#include "TimeText.h"

namespace kavo::player {
namespace {

QString clockText(qint64 seconds) {
    const qint64 hours = seconds / 3600;
    // For 3725 s this gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05".
    const qint64 minutes = seconds / 60 % 60;
    const qint64 rest = seconds % 60;
    const auto twoDigits = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
    };
    if (hours > 0)
        return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
    return twoDigits(minutes) + u':' + twoDigits(rest);
}

} // namespace

QString elapsedText(qint64 timeMs) {
    return clockText(std::max<qint64>(0, timeMs) / 1000);
}

QString remainingText(qint64 timeMs, qint64 lengthMs) {
    if (lengthMs <= 0)
        return QStringLiteral("-00:00");
    const qint64 left = std::max<qint64>(0, lengthMs - std::max<qint64>(0, timeMs));
    // 1001 ms left gives (1001 + 999) / 1000 = 2, so "-00:02".
    return u'-' + clockText((left + 999) / 1000);
}

} // namespace kavo::player
