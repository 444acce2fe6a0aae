#pragma once

#include "IndexedList.h"
#include "SortOption.h"
#include "model/Records.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

// What a screen shows of the library's lists: one category, matching a typed search, in the
// chosen order; and the home screen's search across the three kinds. Pure functions of their
// arguments, safe on any thread and concurrently.
//
// Matching: the search is lower-cased like the records' search keys, and a key matches when
// it contains the search, both in Normalization Form C, compared code point by code point
// (no folding of diacritics, spaces or punctuation; no trimming). Every order is stable.
//
// Each function takes the list either prepared (IndexedList, which keeps what it computes
// for the next call on the same list) or plain (prepared for this call only).

namespace kavo::CatalogFilter {

// What the user has done with the items, keyed by content key ("movie:42").
struct Stats {
    // Play counts; an item without an entry counts 0.
    QHash<QString, qint64> watch;
    QSet<QString> favs;

    friend bool operator==(const Stats&, const Stats&) = default;
};

struct SearchHits {
    QList<LiveChannel> channels;
    QList<Movie> movies;
    QList<Series> series;

    friend bool operator==(const SearchHits&, const SearchHits&) = default;
};

// The global search returns at most this many items of each kind.
inline constexpr qsizetype searchHitLimit = 40;

// `category` absent keeps every category; an item without a category id is kept only then.
// SortOption::favorites keeps the favourites, in list order, instead of reordering.
QList<LiveChannel> filterChannels(const IndexedList<LiveChannel>& channels,
                                  const std::optional<QString>& category, const QString& search,
                                  SortOption sort, const Stats& stats);
QList<Movie> filterMovies(const IndexedList<Movie>& movies, const std::optional<QString>& category,
                          const QString& search, SortOption sort, const Stats& stats);
QList<Series> filterSeries(const IndexedList<Series>& series,
                           const std::optional<QString>& category, const QString& search,
                           SortOption sort, const Stats& stats);

QList<LiveChannel> filterChannels(const QList<LiveChannel>& channels,
                                  const std::optional<QString>& category, const QString& search,
                                  SortOption sort, const Stats& stats);
QList<Movie> filterMovies(const QList<Movie>& movies, const std::optional<QString>& category,
                          const QString& search, SortOption sort, const Stats& stats);
QList<Series> filterSeries(const QList<Series>& series, const std::optional<QString>& category,
                           const QString& search, SortOption sort, const Stats& stats);

// Where in the list the items of the filters above stand, in the same order: a view of the
// list that copies no record.
using Positions = std::vector<qsizetype>;
template <typename Record>
Positions filterPositions(const IndexedList<Record>& list, const std::optional<QString>& category,
                          const QString& search, SortOption sort, const Stats& stats);

// The first matches of each kind in list order, up to searchHitLimit each, without ranking.
// An empty query finds nothing; a query of spaces is not empty.
SearchHits searchAll(const QString& query, const IndexedList<LiveChannel>& channels,
                     const IndexedList<Movie>& movies, const IndexedList<Series>& series);
SearchHits searchAll(const QString& query, const QList<LiveChannel>& channels,
                     const QList<Movie>& movies, const QList<Series>& series);

// The same work on the global thread pool; await the future with QCoro. The arguments are
// copies, so the caller may change its own values meanwhile.
template <typename Record>
QFuture<QList<Record>> filterInBackground(IndexedList<Record> list, std::optional<QString> category,
                                          QString search, SortOption sort, Stats stats);
QFuture<SearchHits> searchAllInBackground(QString query, IndexedList<LiveChannel> channels,
                                          IndexedList<Movie> movies, IndexedList<Series> series);
template <typename Record>
QFuture<Positions> filterPositionsInBackground(IndexedList<Record> list,
                                               std::optional<QString> category, QString search,
                                               SortOption sort, Stats stats);

extern template QFuture<QList<LiveChannel>> filterInBackground(IndexedList<LiveChannel>,
                                                               std::optional<QString>, QString,
                                                               SortOption, Stats);
extern template QFuture<QList<Movie>> filterInBackground(IndexedList<Movie>, std::optional<QString>,
                                                         QString, SortOption, Stats);
extern template QFuture<QList<Series>>
    filterInBackground(IndexedList<Series>, std::optional<QString>, QString, SortOption, Stats);
extern template Positions filterPositions(const IndexedList<LiveChannel>&,
                                          const std::optional<QString>&, const QString&, SortOption,
                                          const Stats&);
extern template Positions filterPositions(const IndexedList<Movie>&, const std::optional<QString>&,
                                          const QString&, SortOption, const Stats&);
extern template Positions filterPositions(const IndexedList<Series>&, const std::optional<QString>&,
                                          const QString&, SortOption, const Stats&);
extern template QFuture<Positions> filterPositionsInBackground(IndexedList<LiveChannel>,
                                                               std::optional<QString>, QString,
                                                               SortOption, Stats);
extern template QFuture<Positions> filterPositionsInBackground(IndexedList<Movie>,
                                                               std::optional<QString>, QString,
                                                               SortOption, Stats);
extern template QFuture<Positions> filterPositionsInBackground(IndexedList<Series>,
                                                               std::optional<QString>, QString,
                                                               SortOption, Stats);

} // namespace kavo::CatalogFilter
