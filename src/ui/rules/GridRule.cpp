/*
 * Works out a grid's column count and cell width from the available width, with 16 points of inset
 * on each side and a gap between columns. The minimum cell width steps up with the width, and
 * non-finite or negative inputs are treated as zero.
 */
#include "GridRule.h"

#include <algorithm>
#include <cmath>

namespace kavo::ui {
namespace {

constexpr qreal sideInset = 16;
// Far more columns than any screen holds; keeps absurd widths from overflowing the count.
constexpr qreal maximumColumns = 10000;

} // namespace

qreal minimumCellWidth(qreal availableWidth, GridDensity density) {
    if (density == GridDensity::rows)
        return 340;
    if (availableWidth < 380)
        return 100;
    if (availableWidth < 700)
        return 108;
    if (availableWidth < 1000)
        return 140;
    return 165;
}

GridColumns gridColumns(qreal availableWidth, GridDensity density, qreal gap) {
    // A non-finite width becomes 0; the usable width is then negative and is floored at 0, giving
    // one column of width 0.
    const qreal width = std::isfinite(availableWidth) ? availableWidth : 0;
    const qreal spacing = std::isfinite(gap) ? std::max<qreal>(gap, 0) : 0;
    const qreal minimum = minimumCellWidth(width, density);
    const qreal usable = width - 2 * sideInset;
    // For 400 wide posters with gap 8: the minimum is 108, the usable width 368, and floor(376 /
    // 116) gives 3 columns.
    const qreal fitting = std::floor((std::max<qreal>(usable, 0) + spacing) / (minimum + spacing));
    const int count = int(std::clamp<qreal>(fitting, 1, maximumColumns));
    // Continuing: floor((368 - 16) / 3) = 117 points per cell; the remainder goes unused.
    const qreal cellWidth = std::floor(std::max<qreal>(usable - (count - 1) * spacing, 0) / count);
    return {count, cellWidth};
}

} // namespace kavo::ui
