#pragma once

#include "SortOption.h"

#include <QString>
#include <optional>

namespace kavo {

// What a browse screen's visible list depends on: it is recomputed only when the key
// changes. Favourites and play counts are left out on purpose, so changing them alone does
// not reorder a list under the user's finger.
struct FilterKey {
    // The selected category id; absent for all categories.
    std::optional<QString> category;
    SortOption sort = SortOption::name;
    // As typed.
    QString search;
    // The size of the library's full list of the screen's kind.
    qsizetype count = 0;

    friend bool operator==(const FilterKey&, const FilterKey&) = default;
};

} // namespace kavo
