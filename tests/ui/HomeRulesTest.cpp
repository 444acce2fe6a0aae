// The home screen's decisions: the greeting by the clock, the card widths by the width, and
// when a resume fraction earns a progress bar.
#include "ui/rules/HomeRules.h"

#include "ui/rules/GridRule.h"
#include "ui/state/HomeGreeting.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

// The three titles the greeting can show.
const QString morning = QStringLiteral("صباح الخير");
const QString evening = QStringLiteral("مساء الخير");
const QString night = QStringLiteral("سهرة سعيدة");

struct GreetingCase {
    QTime time;
    QString expected;
};

class GreetingTest : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(GreetingTest, FollowsTheInjectedClock) {
    HomeGreeting greeting;
    // The clock returns a fixed date with the case's time, so the title depends on the time alone.
    greeting.setClock([] { return QDateTime(QDate(2026, 3, 1), GetParam().time); });
    EXPECT_EQ(greeting.title(), GetParam().expected);
    EXPECT_EQ(greeting.subtitle(), QStringLiteral("ماذا ستشاهد اليوم؟"));
}

// Cases sit on each side of every boundary. Morning runs from 05:00 to 11:59 and evening from
// 12:00 to 21:59. Night runs from 22:00 through midnight to 04:59.
INSTANTIATE_TEST_SUITE_P(
    AroundEachBoundary, GreetingTest,
    ::testing::Values(GreetingCase{QTime(11, 59), morning}, GreetingCase{QTime(12, 0), evening},
                      GreetingCase{QTime(21, 59), evening}, GreetingCase{QTime(22, 0), night},
                      GreetingCase{QTime(23, 59), night}, GreetingCase{QTime(0, 0), night},
                      GreetingCase{QTime(4, 59), night}, GreetingCase{QTime(5, 0), morning}));

TEST(Greeting, TurnsOverWhenTheClockIsReadAgain) {
    QTime now(11, 59, 59);
    HomeGreeting greeting;
    greeting.setClock([&now] { return QDateTime(QDate(2026, 3, 1), now); });
    QSignalSpy changed(&greeting, &HomeGreeting::titleChanged);
    // refresh reads the clock again, and titleChanged is expected only when the title differs. So
    // 11:59:59 emits nothing, while 12:00:01 emits once.
    greeting.refresh();
    EXPECT_EQ(changed.count(), 0) << "the same hour changes nothing";
    now = QTime(12, 0, 1);
    greeting.refresh();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(greeting.title(), evening);
}

struct WidthCase {
    qreal width;
    qreal rowCard;
    qreal searchCardMinimum;
};

class CardWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CardWidthTest, RowCardsAndSearchGridMinimum) {
    EXPECT_EQ(rowCardWidth(GetParam().width), GetParam().rowCard);
    EXPECT_EQ(minimumCellWidth(GetParam().width, GridDensity::posters),
              GetParam().searchCardMinimum);
}

// The row card is 112 below 380, 130 up to 699 and 160 from 700. At 1000 the search grid's minimum
// rises to 165 while the row card stays 160.
INSTANTIATE_TEST_SUITE_P(Widths, CardWidthTest,
                         ::testing::Values(WidthCase{320, 112, 100}, WidthCase{379, 112, 100},
                                           WidthCase{380, 130, 108}, WidthCase{699, 130, 108},
                                           WidthCase{700, 160, 140}, WidthCase{999, 160, 140},
                                           WidthCase{1000, 160, 165}));

// Shown only strictly between 0.02 and 0.95: both bounds give no bar, while 0.0201 and 0.9499 give
// one.
TEST(ProgressBar, OnlyStrictlyBetweenTheBounds) {
    const std::pair<double, bool> cases[] = {{0, false},    {0.02, false},  {0.0201, true},
                                             {0.5, true},   {0.9499, true}, {0.95, false},
                                             {0.97, false}, {1, false}};
    for (const auto& [fraction, shown] : cases)
        EXPECT_EQ(showsProgress(fraction), shown) << fraction;
}

} // namespace
} // namespace kavo::ui
