/*
 * Computes what a screen lists from an IndexedList. positionsOf starts from a category's members
 * or every position, drops those whose match key lacks the search, then orders or filters them by
 * the sort option, using the index's precomputed orders of the whole list or the user's play
 * counts and favourites. filterList copies the records at those positions, filterPositions returns
 * the positions themselves, and firstMatches serves the search across kinds. The QList overloads
 * build an IndexedList for one call, and the background variants run the same work on their own
 * copies of the arguments.
 */
#include "CatalogFilter.h"

#include "TextOrder.h"
#include "model/Background.h"
#include "model/ContentKind.h"
#include "model/SearchKey.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kavo::CatalogFilter {
namespace {

// The kind whose raw value prefixes the records' content keys.
template <typename Record>
constexpr ContentKind kindOf = ContentKind::live;
// Live channels take the primary template; movies and series are specialised here.
template <>
constexpr ContentKind kindOf<Movie> = ContentKind::movie;
template <>
constexpr ContentKind kindOf<Series> = ContentKind::series;

// The search as the keys are stored: lower-cased like a record's name, then canonical.
QString needleFor(const QString& search) {
    // An empty needle means no search: positionsOf then keeps everything and searchAll finds
    // nothing.
    return canonicalText(searchKey(search));
}

// The id of a content key of `kind`, when the key is exactly what contentKey() makes of it.
std::optional<qint64> idOfContentKey(ContentKind kind, const QString& key) {
    // For a key such as "movie:42" the digits after the prefix must print back exactly, so
    // "movie:042", "movie:+42" or "movie:42 " are refused and only one key can stand for an id.
    const QString prefix = rawValue(kind) + u':';
    if (!key.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = QStringView(key).sliced(prefix.size());
    bool valid = false;
    const qint64 id = digits.toLongLong(&valid);
    if (!valid || QString::number(id) != digits)
        return std::nullopt;
    return id;
}

// The stats of one kind by item id, read once per call rather than making a key per item.
QHash<qint64, qint64> playCountsByID(ContentKind kind, const QHash<QString, qint64>& watch) {
    // Entries of other kinds fail the prefix test and are dropped, so one stats table serves all
    // three kinds.
    QHash<qint64, qint64> counts;
    for (auto entry = watch.cbegin(); entry != watch.cend(); ++entry) {
        if (const auto id = idOfContentKey(kind, entry.key()))
            counts.insert(*id, entry.value());
    }
    return counts;
}

QSet<qint64> favouriteIDs(ContentKind kind, const QSet<QString>& favs) {
    QSet<qint64> ids;
    for (const QString& key : favs) {
        if (const auto id = idOfContentKey(kind, key))
            ids.insert(*id);
    }
    return ids;
}

// The kept positions in a precomputed order of the whole list: one walk of that order.
Positions inOrder(const Positions& kept, const Positions& order) {
    // When kept has as many positions as the order, the order is returned whole without a walk.
    if (kept.size() == order.size())
        return order;
    // One flag per list position, then a walk of `order` keeps its sequence. Example: kept {4, 1}
    // with order [1, 3, 4, 0] gives [1, 4].
    std::vector<char> isKept(order.size(), 0);
    for (const qsizetype position : kept)
        isKept[size_t(position)] = 1;
    Positions ordered;
    ordered.reserve(kept.size());
    for (const qsizetype position : order) {
        if (isKept[size_t(position)])
            ordered.push_back(position);
    }
    return ordered;
}

template <typename Record>
Positions mostWatchedFirst(const QList<Record>& items, Positions kept, const Stats& stats) {
    const QHash<qint64, qint64> counts = playCountsByID(kindOf<Record>, stats.watch);
    // Without any play count of this kind, the incoming order is left as it stands.
    if (counts.isEmpty())
        return kept;
    std::vector<std::pair<qint64, qsizetype>> ranked;
    ranked.reserve(kept.size());
    for (const qsizetype position : kept)
        ranked.emplace_back(counts.value(items[position].id, 0), position);
    // Stable and descending, so equal counts keep their incoming order: counts 3, 0, 3 at
    // positions 7, 2, 5 give 7, 5, 2.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < ranked.size(); ++i)
        kept[i] = ranked[i].second;
    return kept;
}

template <typename Record>
QList<Record> recordsAt(const QList<Record>& items, const Positions& positions) {
    // Everything kept in list order is the list itself, shared rather than copied.
    if (qsizetype(positions.size()) == items.size() &&
        std::is_sorted(positions.begin(), positions.end()))
        return items;
    // Otherwise each record is appended in the positions' order.
    QList<Record> records;
    records.reserve(qsizetype(positions.size()));
    for (const qsizetype position : positions)
        records.append(items[position]);
    return records;
}

template <typename Record>
Positions positionsOf(const IndexedList<Record>& list, const std::optional<QString>& category,
                      const QString& search, SortOption sort, const Stats& stats) {
    const QList<Record>& items = list.items();
    Positions kept;
    // A category's members come from the index; without one every position is taken, in list
    // order.
    if (category) {
        const auto members = list.categoryMembers(*category);
        kept.assign(members.begin(), members.end());
    } else {
        kept.resize(size_t(items.size()));
        std::iota(kept.begin(), kept.end(), qsizetype(0));
    }

    if (const QString needle = needleFor(search); !needle.isEmpty()) {
        const QList<QString>& keys = list.matchKeys();
        // matchKeys() is indexed like items(); a position stays when its key contains the needle
        // as a plain substring.
        std::erase_if(kept, [&](qsizetype position) { return !keys[position].contains(needle); });
    }

    // Name, category and newest orders come ready from the index and are only narrowed here;
    // most-watched is ranked on each call.
    switch (sort) {
    case SortOption::name:
        kept = inOrder(kept, list.nameOrder());
        break;
    case SortOption::category:
        kept = inOrder(kept, list.categoryOrder());
        break;
    case SortOption::newest:
        kept = inOrder(kept, list.newestOrder());
        break;
    case SortOption::mostWatched:
        kept = mostWatchedFirst(items, std::move(kept), stats);
        break;
    case SortOption::favorites: {
        const QSet<qint64> favourites = favouriteIDs(kindOf<Record>, stats.favs);
        // The order reached so far is kept; an item whose id has no favourite key of this kind is
        // dropped.
        std::erase_if(kept,
                      [&](qsizetype position) { return !favourites.contains(items[position].id); });
        break;
    }
    }
    return kept;
}

template <typename Record>
QList<Record> filterList(const IndexedList<Record>& list, const std::optional<QString>& category,
                         const QString& search, SortOption sort, const Stats& stats) {
    // Positions are settled first, then only the chosen records are copied.
    return recordsAt(list.items(), positionsOf(list, category, search, sort, stats));
}

// Stops at the limit, so a common query over a large list reads only its beginning.
template <typename Record>
QList<Record> firstMatches(const IndexedList<Record>& list, const QString& needle) {
    // The needle is never empty here, as searchAll returns before calling this.
    const QList<QString>& keys = list.matchKeys();
    QList<Record> hits;
    for (qsizetype i = 0; i < keys.size() && hits.size() < searchHitLimit; ++i) {
        if (keys[i].contains(needle))
            hits.append(list.items()[i]);
    }
    return hits;
}

} // namespace

QList<LiveChannel> filterChannels(const IndexedList<LiveChannel>& channels,
                                  const std::optional<QString>& category, const QString& search,
                                  SortOption sort, const Stats& stats) {
    return filterList(channels, category, search, sort, stats);
}

QList<Movie> filterMovies(const IndexedList<Movie>& movies, const std::optional<QString>& category,
                          const QString& search, SortOption sort, const Stats& stats) {
    return filterList(movies, category, search, sort, stats);
}

QList<Series> filterSeries(const IndexedList<Series>& series,
                           const std::optional<QString>& category, const QString& search,
                           SortOption sort, const Stats& stats) {
    return filterList(series, category, search, sort, stats);
}

QList<LiveChannel> filterChannels(const QList<LiveChannel>& channels,
                                  const std::optional<QString>& category, const QString& search,
                                  SortOption sort, const Stats& stats) {
    // A temporary IndexedList: whatever it computes is dropped after this call.
    return filterList(IndexedList(channels), category, search, sort, stats);
}

QList<Movie> filterMovies(const QList<Movie>& movies, const std::optional<QString>& category,
                          const QString& search, SortOption sort, const Stats& stats) {
    return filterList(IndexedList(movies), category, search, sort, stats);
}

QList<Series> filterSeries(const QList<Series>& series, const std::optional<QString>& category,
                           const QString& search, SortOption sort, const Stats& stats) {
    return filterList(IndexedList(series), category, search, sort, stats);
}

SearchHits searchAll(const QString& query, const IndexedList<LiveChannel>& channels,
                     const IndexedList<Movie>& movies, const IndexedList<Series>& series) {
    const QString needle = needleFor(query);
    // Nothing is read from the lists for an empty needle.
    if (needle.isEmpty())
        return {};
    return {firstMatches(channels, needle), firstMatches(movies, needle),
            firstMatches(series, needle)};
}

SearchHits searchAll(const QString& query, const QList<LiveChannel>& channels,
                     const QList<Movie>& movies, const QList<Series>& series) {
    // Each list is prepared for this call only.
    return searchAll(query, IndexedList(channels), IndexedList(movies), IndexedList(series));
}

template <typename Record>
QFuture<QList<Record>> filterInBackground(IndexedList<Record> list, std::optional<QString> category,
                                          QString search, SortOption sort, Stats stats) {
    // The lambda holds its own copies by value, which live until the work ends on the other
    // thread.
    return runInBackground([list, category, search, sort, stats] {
        return filterList(list, category, search, sort, stats);
    });
}

// Instantiated here for the three record kinds, matching the header's extern declarations, so
// other files link to these definitions.
template QFuture<QList<LiveChannel>> filterInBackground(IndexedList<LiveChannel>,
                                                        std::optional<QString>, QString, SortOption,
                                                        Stats);
template QFuture<QList<Movie>> filterInBackground(IndexedList<Movie>, std::optional<QString>,
                                                  QString, SortOption, Stats);
template QFuture<QList<Series>> filterInBackground(IndexedList<Series>, std::optional<QString>,
                                                   QString, SortOption, Stats);

template <typename Record>
Positions filterPositions(const IndexedList<Record>& list, const std::optional<QString>& category,
                          const QString& search, SortOption sort, const Stats& stats) {
    // The same steps as filterList, stopping before any record is copied.
    return positionsOf(list, category, search, sort, stats);
}

// Instantiated for the three record kinds the header declares extern.
template Positions filterPositions(const IndexedList<LiveChannel>&, const std::optional<QString>&,
                                   const QString&, SortOption, const Stats&);
template Positions filterPositions(const IndexedList<Movie>&, const std::optional<QString>&,
                                   const QString&, SortOption, const Stats&);
template Positions filterPositions(const IndexedList<Series>&, const std::optional<QString>&,
                                   const QString&, SortOption, const Stats&);

template <typename Record>
QFuture<Positions> filterPositionsInBackground(IndexedList<Record> list,
                                               std::optional<QString> category, QString search,
                                               SortOption sort, Stats stats) {
    // Captured by value as in filterInBackground, so the caller's values may change meanwhile.
    return runInBackground([list, category, search, sort, stats] {
        return positionsOf(list, category, search, sort, stats);
    });
}

template QFuture<Positions> filterPositionsInBackground(IndexedList<LiveChannel>,
                                                        std::optional<QString>, QString, SortOption,
                                                        Stats);
template QFuture<Positions> filterPositionsInBackground(IndexedList<Movie>, std::optional<QString>,
                                                        QString, SortOption, Stats);
template QFuture<Positions> filterPositionsInBackground(IndexedList<Series>, std::optional<QString>,
                                                        QString, SortOption, Stats);

QFuture<SearchHits> searchAllInBackground(QString query, IndexedList<LiveChannel> channels,
                                          IndexedList<Movie> movies, IndexedList<Series> series) {
    // The query and the three lists are captured by value into the task.
    return runInBackground(
        [query, channels, movies, series] { return searchAll(query, channels, movies, series); });
}

} // namespace kavo::CatalogFilter
