#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace kavo {

// Its own meta-namespace, so that properties of this type reach QML as registered enums.
namespace sorting {
Q_NAMESPACE

// The orders a browse screen offers, in menu order. The raw value is the Arabic label shown
// in the menu and identifies the case.
enum class SortOption { name, category, newest, mostWatched, favorites };
Q_ENUM_NS(SortOption)

} // namespace sorting

using sorting::SortOption;

inline constexpr std::array<SortOption, 5> allSortOptions{
    SortOption::name, SortOption::category, SortOption::newest, SortOption::mostWatched,
    SortOption::favorites};

QString rawValue(SortOption option);
std::optional<SortOption> sortOptionFromRaw(QStringView raw);

// The case's own name ("mostWatched"), for command lines and logs.
QString caseName(SortOption option);
std::optional<SortOption> sortOptionFromCaseName(QStringView name);

} // namespace kavo
