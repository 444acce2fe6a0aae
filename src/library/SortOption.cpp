/*
 * Maps each sort option to its Arabic menu label and to its case name. The reverse lookups scan
 * `allSortOptions` against the forward mappings, so the two directions always agree.
 */
#include "SortOption.h"

namespace kavo {

QString rawValue(SortOption option) {
    switch (option) {
    case SortOption::name:
        return QStringLiteral("الاسم");
    case SortOption::category:
        return QStringLiteral("التصنيف");
    case SortOption::newest:
        return QStringLiteral("الأحدث");
    case SortOption::mostWatched:
        return QStringLiteral("الأكثر مشاهدة");
    case SortOption::favorites:
        return QStringLiteral("المفضلة");
    }
    Q_UNREACHABLE();
    return {};
}

// The match is exact: any other text, including extra whitespace, yields `nullopt`.
std::optional<SortOption> sortOptionFromRaw(QStringView raw) {
    for (SortOption option : allSortOptions) {
        if (raw == rawValue(option))
            return option;
    }
    return std::nullopt;
}

QString caseName(SortOption option) {
    switch (option) {
    case SortOption::name:
        return QStringLiteral("name");
    case SortOption::category:
        return QStringLiteral("category");
    case SortOption::newest:
        return QStringLiteral("newest");
    case SortOption::mostWatched:
        return QStringLiteral("mostWatched");
    case SortOption::favorites:
        return QStringLiteral("favorites");
    }
    Q_UNREACHABLE();
    return {};
}

// Case-sensitive: `"MostWatched"` yields `nullopt`.
std::optional<SortOption> sortOptionFromCaseName(QStringView name) {
    for (SortOption option : allSortOptions) {
        if (name == caseName(option))
            return option;
    }
    return std::nullopt;
}

} // namespace kavo
