#pragma once

#include <QtGlobal>

namespace kavo::ui {

// How densely a grid packs its items: poster cards, or full rows such as channel cards.
enum class GridDensity { posters, rows };

struct GridColumns {
    int count = 1;
    // The width each item is drawn at; whole points.
    qreal cellWidth = 0;

    friend bool operator==(const GridColumns&, const GridColumns&) = default;
};

// The narrowest an item may be drawn in a grid `availableWidth` wide.
qreal minimumCellWidth(qreal availableWidth, GridDensity density);

// The columns of a grid `availableWidth` wide, inset 16 on either side, with `gap` between
// columns: as many as fit at the minimum cell width (at least one), sharing the width.
GridColumns gridColumns(qreal availableWidth, GridDensity density, qreal gap);

} // namespace kavo::ui
