#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace kavo {

// The orders a browse screen offers, in menu order. The raw value is the Arabic label shown
// in the menu and identifies the case.
enum class SortOption { name, category, newest, mostWatched, favorites };

inline constexpr std::array<SortOption, 5> allSortOptions{
    SortOption::name, SortOption::category, SortOption::newest, SortOption::mostWatched,
    SortOption::favorites};

QString rawValue(SortOption option);
std::optional<SortOption> sortOptionFromRaw(QStringView raw);

// The case's own name ("mostWatched"), for command lines and logs.
QString caseName(SortOption option);
std::optional<SortOption> sortOptionFromCaseName(QStringView name);

} // namespace kavo
