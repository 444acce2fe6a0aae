/*
 * Parametrised checks of gridColumns, which picks a grid's column count and cell width from the
 * available width, a density and a gap. Direct checks of the minimum cell widths it builds on
 * follow. Each case carries the name that becomes its test's name.
 */
#include "ui/rules/GridRule.h"

#include <gtest/gtest.h>
#include <limits>

namespace kavo::ui {
namespace {

// One case: a name for the test, the inputs to gridColumns, and the count and cell width expected.
struct GridCase {
    const char* name;
    qreal width;
    GridDensity density;
    qreal gap;
    GridColumns expected;
};

class GridRuleTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridRuleTest, ColumnsAndCellWidth) {
    const GridCase& c = GetParam();
    const GridColumns columns = gridColumns(c.width, c.density, c.gap);
    EXPECT_EQ(columns.count, c.expected.count);
    EXPECT_EQ(columns.cellWidth, c.expected.cellWidth);
}

// A width that cannot be laid out, expected to fall back to one column of width 0.
constexpr qreal inf = std::numeric_limits<qreal>::infinity();

// The usable width is 32 less than the width; the data floors the cell width. At 700 there are 668
// usable: (668 + 14) / 154 gives 4 columns, and (668 − 42) / 4 = 156.5 becomes 156. At 1000 the
// minimum rises to 165: 982 / 179 gives 5 columns of (968 − 56) / 5 = 182.4, so 182.
INSTANTIATE_TEST_SUITE_P(
    Examples, GridRuleTest,
    ::testing::Values(
        // A phone: 358 usable, (358 + 14) / (108 + 14) = 3.05.
        GridCase{"phonePosters", 390, GridDensity::posters, 14, {3, 110}},
        GridCase{"phoneRows", 390, GridDensity::rows, 14, {1, 358}},
        // (688 + 14) / 354 = 1.98: still one row per line.
        GridCase{"rowsAt720", 720, GridDensity::rows, 14, {1, 688}},
        // (708 + 14) / 354 = 2.04, each (708 - 14) / 2.
        GridCase{"rowsAt740", 740, GridDensity::rows, 14, {2, 347}},
        GridCase{"narrowerThanTheInsets", 20, GridDensity::posters, 14, {1, 0}},
        GridCase{"narrowerThanTheInsetsRows", 31, GridDensity::rows, 14, {1, 0}},
        GridCase{"exactlyTheInsets", 32, GridDensity::posters, 14, {1, 0}},
        // The minimum width steps at 380, 700 and 1000.
        GridCase{"below380", 379, GridDensity::posters, 14, {3, 106}},
        GridCase{"at700", 700, GridDensity::posters, 14, {4, 156}},
        GridCase{"below1000", 999, GridDensity::posters, 14, {6, 149}},
        GridCase{"at1000", 1000, GridDensity::posters, 14, {5, 182}},
        GridCase{"wideDesktop", 1920, GridDensity::posters, 14, {10, 176}},
        GridCase{"noGap", 390, GridDensity::posters, 0, {3, 119}},
        GridCase{"negativeGapCountsAsNone", 390, GridDensity::posters, -20, {3, 119}},
        GridCase{"infiniteWidthCountsAsNone", inf, GridDensity::posters, 14, {1, 0}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// Posters step from 100 to 108 at 380, to 140 at 700 and to 165 at 1000, and 379.5 still falls
// below the first step. Rows stay at 340 at any width.
TEST(GridRule, MinimumCellWidths) {
    EXPECT_EQ(minimumCellWidth(379.5, GridDensity::posters), 100);
    EXPECT_EQ(minimumCellWidth(380, GridDensity::posters), 108);
    EXPECT_EQ(minimumCellWidth(699, GridDensity::posters), 108);
    EXPECT_EQ(minimumCellWidth(700, GridDensity::posters), 140);
    EXPECT_EQ(minimumCellWidth(1000, GridDensity::posters), 165);
    EXPECT_EQ(minimumCellWidth(100, GridDensity::rows), 340);
    EXPECT_EQ(minimumCellWidth(3000, GridDensity::rows), 340);
}

} // namespace
} // namespace kavo::ui
