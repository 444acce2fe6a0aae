/*
 * Works out a panel's time zone and converts between panel-local "YYYY-MM-DD HH:MM[:SS]" texts and
 * epoch seconds. panelZone tries three sources in turn: a zone the panel names, then an offset
 * inferred from the panel's local clock text against its timestamp, then UTC. The parser
 * localDateTime serves both that inference and secondsFromPanelText, and catchupStartText writes
 * moments back in the panel's zone.
 */
#include "PanelTime.h"

#include <QDateTime>
#include <cmath>

namespace kavo {
namespace {

constexpr qint64 quarterHour = 15 * 60;
// Real zones lie within UTC-12 and UTC+14.
constexpr qint64 largestOffset = 14 * 60 * 60;

// Reads exactly `length` ASCII digits starting at `from`. Any non-digit, or a span that runs past
// the end, gives nothing, so signs and spaces are rejected.
std::optional<int> number(QStringView text, qsizetype from, qsizetype length) {
    if (from + length > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The local date and time a "YYYY-MM-DD HH:MM[:SS]" text writes, without a zone.
std::optional<QDateTime> localDateTime(QStringView text) {
    // Only trimmed lengths 16 and 19 pass, with separators in fixed places; the date and time may
    // be split by a space or a "T".
    text = text.trimmed();
    const auto separatorAt = [&](qsizetype i, QChar c) { return i < text.size() && text[i] == c; };
    if ((text.size() != 16 && text.size() != 19) || !separatorAt(4, u'-') ||
        !separatorAt(7, u'-') || !(separatorAt(10, u' ') || separatorAt(10, u'T')) ||
        !separatorAt(13, u':') || (text.size() == 19 && !separatorAt(16, u':')))
        return std::nullopt;
    const auto year = number(text, 0, 4);
    const auto month = number(text, 5, 2);
    const auto day = number(text, 8, 2);
    const auto hour = number(text, 11, 2);
    const auto minute = number(text, 14, 2);
    const auto second = text.size() == 19 ? number(text, 17, 2) : std::optional(0);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The result is marked UTC, so toSecsSinceEpoch gives the wall-clock reading as if it were
    // UTC. offsetFromClock compares that reading with the true timestamp.
    return QDateTime(date, time, Qt::UTC);
}

std::optional<QTimeZone> offsetFromClock(const PanelClock& clock) {
    if (!clock.timeNow || !clock.timestampNow)
        return std::nullopt;
    const auto local = localDateTime(*clock.timeNow);
    if (!local)
        return std::nullopt;
    const qint64 difference = local->toSecsSinceEpoch() - *clock.timestampNow;
    // Example: a local text of 12:58:40 against a true 10:00:00 UTC gives a difference of 10720 s.
    // That is 11.91 quarter hours, which rounds to 12, so the offset is +3 h. The rounding absorbs
    // the seconds of skew between the two readings.
    const qint64 rounded =
        qint64(std::llround(double(difference) / double(quarterHour))) * quarterHour;
    // An offset beyond 14 hours matches no real zone, so the inference is rejected.
    if (std::abs(rounded) > largestOffset)
        return std::nullopt;
    return QTimeZone(int(rounded));
}

} // namespace

QTimeZone panelZone(const PanelClock& clock) {
    if (clock.timeZone) {
        const QByteArray name = clock.timeZone->trimmed().toUtf8();
        if (!name.isEmpty() && QTimeZone::isTimeZoneIdAvailable(name))
            return QTimeZone(name);
    }
    if (const auto offset = offsetFromClock(clock))
        return *offset;
    return QTimeZone::utc();
}

std::optional<qint64> secondsFromPanelText(QStringView text, const QTimeZone& zone) {
    const auto local = localDateTime(text);
    if (!local)
        return std::nullopt;
    const QDateTime inZone(local->date(), local->time(), zone);
    // Invalid when the zone's rules leave this date and time without a moment.
    if (!inZone.isValid())
        return std::nullopt;
    return inZone.toSecsSinceEpoch();
}

QString catchupStartText(qint64 seconds, const QTimeZone& zone) {
    // Written in the panel's zone rather than UTC, so the panel finds the same local hour that its
    // guide rows use.
    return QDateTime::fromSecsSinceEpoch(seconds, zone)
        .toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
}

} // namespace kavo
