/*
 * Checks the programme guide's day labels. Yesterday, today and tomorrow get their own names and
 * other days a weekday, while the subtitle gives day and month in the locale's digits. An invalid
 * date gives an empty string for both.
 */
#include "ui/rules/GuideText.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

TEST(GuideText, DaysNextToTodayByNameOthersByWeekday) {
    // A fixed today keeps the test off the real clock. Offsets of ±2 and beyond fall back to
    // weekday names, and 7 days on gives the same weekday again.
    const QDate today(2026, 12, 13); // a Sunday
    const struct {
        int offset;
        const char* title;
    } cases[] = {
        {0, "اليوم"},    {-1, "أمس"},     {1, "غداً"},   {-2, "الجمعة"},
        {2, "الثلاثاء"}, {-6, "الاثنين"}, {6, "السبت"}, {7, "الأحد"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayTitle(today.addDays(c.offset), today), QString::fromUtf8(c.title)) << c.offset;
    EXPECT_EQ(dayTitle(QDate(), today), QString());
}

TEST(GuideText, TheDateInTheLocalesDigitsWithTheMonthsName) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(daySubtitle(QDate(2026, 12, 13), english), QStringLiteral("13 ديسمبر"));
    EXPECT_EQ(daySubtitle(QDate(2027, 1, 1), english), QStringLiteral("1 يناير"));
    const QLocale egyptian(QLocale::Arabic, QLocale::Egypt);
    EXPECT_EQ(daySubtitle(QDate(2026, 5, 7), egyptian), QStringLiteral("٧ مايو"));
    EXPECT_EQ(daySubtitle(QDate(), english), QString());
}

} // namespace
} // namespace kavo::ui
