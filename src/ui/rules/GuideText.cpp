/*
 * Names the days of the channel guide: relative words for yesterday, today and tomorrow, otherwise
 * the weekday, plus a subtitle of the day number in the locale's digits and the month's name.
 * Invalid dates give an empty string.
 */
#include "GuideText.h"

#include <array>

namespace kavo::ui {
namespace {

// Monday first, as QDate::dayOfWeek counts.
constexpr std::array<const char*, 7> weekdays = {
    "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد",
};
constexpr std::array<const char*, 12> months = {
    "يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
    "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر",
};

} // namespace

QString dayTitle(QDate day, QDate today) {
    if (!day.isValid())
        return {};
    // daysTo is signed, so a past day gives a negative count.
    switch (today.daysTo(day)) {
    case 0:
        return QStringLiteral("اليوم");
    case -1:
        return QStringLiteral("أمس");
    case 1:
        return QStringLiteral("غداً");
    default:
        // dayOfWeek counts from 1, so the index runs from 0 to 6.
        return QString::fromUtf8(weekdays[size_t(day.dayOfWeek() - 1)]);
    }
}

QString daySubtitle(QDate day, const QLocale& locale) {
    if (!day.isValid())
        return {};
    // month() runs from 1 to 12, giving an index from 0 to 11.
    return locale.toString(day.day()) + u' ' + QString::fromUtf8(months[size_t(day.month() - 1)]);
}

} // namespace kavo::ui
