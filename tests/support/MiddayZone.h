#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace kavo::test {

// A fixed-offset zone in which it is now about noon, so that "today" holds programmes both
// before and after the one on now whatever the hour the tests run at. The name is the tz
// database's, for a child process's TZ (Etc/GMT-3 is three hours ahead of UTC).
struct MiddayZone {
    QByteArray name;
    QTimeZone zone;
};

inline MiddayZone middayZone() {
    const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
    const int hoursAhead = 12 - utcHour; // from +12 at midnight to -11 at 23:00
    const QByteArray name = "Etc/GMT" + QByteArray(hoursAhead > 0 ? "-" : "+") +
                            QByteArray::number(std::abs(hoursAhead));
    return {name, QTimeZone(name)};
}

} // namespace kavo::test
