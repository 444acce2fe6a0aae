/*
 * Table tests for the detail screen's text rules: hero height from screen height, the subtitle
 * made from genre and date, the category fallback, film and episode durations, counts and seasons
 * in a locale's digits, and episode titles. Every function under test takes its locale as an
 * argument, so the tests fix English (US) and Arabic (Egypt) instead of relying on the machine's
 * locale.
 */
#include "ui/rules/DetailText.h"

#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

// Shorthand for an absent optional.
const std::optional<QString> none;
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(DetailText, HeroIsFortyTwoPercentOfTheScreenWithinItsBounds) {
    const struct {
        qreal screen;
        qreal hero;
    } cases[] = {{800, 336}, {500, 260}, {1200, 460}, {0, 260}, {1000, 420}, {2000, 460}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(heroHeight(c.screen), c.hero) << c.screen;
}

TEST(DetailText, SubtitleJoinsWhatIsThere) {
    const struct {
        std::optional<QString> genre;
        std::optional<QString> date;
        QString subtitle;
    } cases[] = {
        {text("Drama"), none, text("Drama")},
        {text("Drama"), text("2020"), text("Drama • 2020")},
        {none, text("2020"), text("2020")},
        {none, none, QString()},
        {QString(), text("2020"), text("2020")},
        {text("Drama"), QString(), text("Drama")},
    };
    // An empty string counts the same as a missing one, so no separator is left hanging.
    for (const auto& c : cases)
        EXPECT_EQ(heroSubtitle(c.genre, c.date), c.subtitle) << c.subtitle.toStdString();
}

TEST(DetailText, CategoryWithoutANameIsUnclassified) {
    EXPECT_EQ(categoryText(QString()), text("غير مصنّف"));
    EXPECT_EQ(categoryText(text("Action")), text("Action"));
}

TEST(DetailText, FilmDurationOnlyWhenGiven) {
    EXPECT_EQ(filmDurationText(text("95")), text("95 دقيقة"));
    // The panel's own text, never converted.
    EXPECT_EQ(filmDurationText(text("01:35:00")), text("01:35:00 دقيقة"));
    // An empty duration and a missing one both give no text.
    EXPECT_EQ(filmDurationText(QString()), std::nullopt);
    EXPECT_EQ(filmDurationText(none), std::nullopt);
}

TEST(DetailText, EpisodeDurationInWholeMinutes) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        std::optional<qint64> seconds;
        std::optional<QString> text;
    } cases[] = {
        {2700, text("45 دقيقة")},
        {59, text("0 دقيقة")},
        {60, text("1 دقيقة")},
        {119, text("1 دقيقة")},
        {0, std::nullopt},
        {-5, std::nullopt},
        {std::nullopt, std::nullopt},
        {600000, text("10,000 دقيقة")},
    };
    // Seconds are floored to whole minutes: 119 s gives 1 and 59 s gives 0. Zero or negative gives
    // no text. 600000 s is 10000 minutes, written with the locale's group separator.
    for (const auto& c : cases)
        EXPECT_EQ(episodeDurationText(c.seconds, english), c.text) << c.seconds.value_or(-1);
}

TEST(DetailText, NumbersInTheLocalesDigits) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    EXPECT_EQ(countText(12345, text("قناة"), english), text("12,345 قناة"));
    EXPECT_EQ(countText(0, text("فيلم"), english), text("0 فيلم"));
    // The Egyptian locale is checked against its own formatting rather than literal digits; the
    // next line shows that formatting differs from Latin digits.
    EXPECT_EQ(countText(12345, text("قناة"), arabic), arabic.toString(12345) + text(" قناة"));
    EXPECT_NE(arabic.toString(12345), text("12,345"));
    EXPECT_EQ(seasonText(3, english), text("الموسم 3"));
    EXPECT_EQ(seasonText(3, arabic), text("الموسم ") + arabic.toString(3));
    EXPECT_EQ(episodeCountText(12, english), text("12 حلقة"));
    EXPECT_EQ(episodeDurationText(2700, arabic), arabic.toString(45) + text(" دقيقة"));
}

TEST(DetailText, EpisodeTitles) {
    EXPECT_EQ(episodeTitle(text("Pilot"), 1), text("Pilot"));
    // The number in plain digits whatever the locale.
    EXPECT_EQ(episodeTitle(QString(), 12), text("الحلقة 12"));
    EXPECT_EQ(episodePlayerTitle(text("Show"), text("Pilot")), text("Show — Pilot"));
}

} // namespace
} // namespace kavo::ui
