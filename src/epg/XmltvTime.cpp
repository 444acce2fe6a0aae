/*
 * Turns XMLTV timestamps into seconds since 1970 UTC. The leading run of digits gives date and
 * time, whatever follows is read as an offset by parseOffset, and daysFromCivil turns the date
 * into a day count. Every field is range-checked, and any malformed part yields no value.
 */
#include "XmltvTime.h"

namespace kavo {
namespace {

bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Callers pass only ranges already checked to be ASCII digits.
int digits(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return value;
}

unsigned daysInMonth(qint64 year, unsigned month) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The caller checks that month is 1..12 before this lookup.
    return month == 2 && leap ? 29 : days[month - 1];
}

// "+hhmm", "+hh:mm", "+hh", "Z" or nothing, as seconds east of UTC.
std::optional<int> parseOffset(QStringView text) {
    if (text.isEmpty() || text == u"Z")
        return 0;
    const QChar sign = text[0];
    if (sign != u'+' && sign != u'-')
        return std::nullopt;
    int values[4] = {};
    int count = 0;
    // A colon is accepted only right after the second digit: "+05:30" and "+0530" give four
    // digits, "+05" two, while "+5" or "+053" are refused. Example: "-0530" gives -(5*3600 +
    // 30*60) = -19800.
    for (const QChar c : text.mid(1)) {
        if (isDigit(c) && count < 4)
            values[count++] = c.unicode() - '0';
        else if (c != u':' || count != 2)
            return std::nullopt;
    }
    if (count != 4 && count != 2)
        return std::nullopt;
    const int hours = values[0] * 10 + values[1];
    const int minutes = values[2] * 10 + values[3];
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return sign == u'-' ? -seconds : seconds;
}

} // namespace

qint64 daysFromCivil(qint64 year, unsigned month, unsigned day) {
    // Years are counted from March so the leap day ends a year. Traced for 1970-01-01: year 1969,
    // era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080; 4*146097 + 135080 = 719468, minus
    // 719468 gives 0.
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + qint64(dayOfEra) - 719468;
}

std::optional<qint64> parseXmltvTime(QStringView text) {
    text = text.trimmed();
    qsizetype length = 0;
    while (length < text.size() && isDigit(text[length]))
        ++length;
    // Only whole pairs after the date: 8 digits is the date alone, 10 adds hours, 12 minutes, 14
    // seconds.
    if (length != 8 && length != 10 && length != 12 && length != 14)
        return std::nullopt;
    const int year = digits(text, 0, 4);
    const unsigned month = unsigned(digits(text, 4, 2));
    const unsigned day = unsigned(digits(text, 6, 2));
    const int hour = length >= 10 ? digits(text, 8, 2) : 0;
    const int minute = length >= 12 ? digits(text, 10, 2) : 0;
    const int second = length >= 14 ? digits(text, 12, 2) : 0;
    // A second of 60 is let through.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 60)
        return std::nullopt;
    // The offset may follow the digits directly or after spaces; an offset of "+0100" is 3600
    // seconds east, so 3600 is subtracted to reach UTC.
    const auto offset = parseOffset(text.mid(length).trimmed());
    if (!offset)
        return std::nullopt;
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - *offset;
}

} // namespace kavo
