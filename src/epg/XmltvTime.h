#pragma once

#include <QStringView>
#include <optional>

namespace kavo {

// An XMLTV time, "YYYYMMDDhhmmss +hhmm", as seconds since 1970. Seconds, minutes and the
// offset may be left out (a time without offset is UTC); the offset may stand apart or not,
// and may be written "+hh:mm" or "Z". Nothing for any other text or an impossible date.
std::optional<qint64> parseXmltvTime(QStringView text);

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 year, unsigned month, unsigned day);

} // namespace kavo
