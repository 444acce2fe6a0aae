#include "CatalogIndex.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <future>
#include <numeric>
#include <vector>

namespace kavo {
namespace {

constexpr qsizetype featuredChannelCount = 12;
constexpr qsizetype featuredMovieCount = 15;
constexpr qsizetype featuredSeriesCount = 15;

template <typename T>
QList<T> withoutRepeats(const QList<T>& items) {
    QSet<qint64> seen;
    seen.reserve(items.size());
    QList<T> kept;
    kept.reserve(items.size());
    for (const T& item : items) {
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            kept.append(item);
        }
    }
    // Nothing repeated: keep sharing the original list.
    return kept.size() == items.size() ? items : kept;
}

template <typename T>
SharedList<T> reuseIfEqual(QList<T> list, const SharedList<T>& current) {
    if (current && *current == list)
        return current;
    return shareList(std::move(list));
}

QHash<QString, QString> namesByID(const QList<Category>& categories) {
    QHash<QString, QString> names;
    names.reserve(categories.size());
    for (const Category& category : categories) {
        if (!names.contains(category.id))
            names.insert(category.id, category.name);
    }
    return names;
}

template <typename T>
QHash<qint64, qsizetype> positionsByID(const QList<T>& items) {
    QHash<qint64, qsizetype> positions;
    positions.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!positions.contains(items[i].id))
            positions.insert(items[i].id, i);
    }
    return positions;
}

// Most recently changed first: the series' modification time, or its id as a number (also for
// a time that is not a number, which would leave the order undefined); equal keys keep their
// order. Only the first `count` are ordered, and no record is copied but those.
QList<Series> newestSeries(const QList<Series>& series, qsizetype count) {
    const auto key = [&series](qsizetype i) {
        const double modified = series[i].lastModified.value_or(qQNaN());
        return std::isnan(modified) ? double(series[i].id) : modified;
    };
    std::vector<qsizetype> positions(size_t(series.size()));
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    const auto taken = std::min(count, series.size());
    std::partial_sort(positions.begin(), positions.begin() + taken, positions.end(),
                      [&key](qsizetype a, qsizetype b) {
                          const double left = key(a);
                          const double right = key(b);
                          if (left != right)
                              return left > right;
                          return a < b;
                      });
    QList<Series> newest;
    newest.reserve(taken);
    for (qsizetype i = 0; i < taken; ++i)
        newest.append(series[positions[size_t(i)]]);
    return newest;
}

// The list's filtering index: the current one when the list did not change, else a new one.
template <typename T>
IndexedList<T> indexFor(const SharedList<T>& list, const SharedList<T>& currentList,
                        const IndexedList<T>& currentIndex) {
    if (list == currentList)
        return currentIndex;
    return IndexedList<T>(*list);
}

} // namespace

CatalogIndex CatalogIndex::empty() {
    return buildCatalogIndex(CatalogSnapshot(), false, CatalogIndex());
}

CatalogIndex buildCatalogIndex(const CatalogSnapshot& snapshot, bool removeRepeats,
                               const CatalogIndex& current) {
    const auto clean = [removeRepeats](const auto& list) {
        return removeRepeats ? withoutRepeats(list) : list;
    };
    CatalogIndex index;
    index.liveChannels = reuseIfEqual(clean(snapshot.liveChannels), current.liveChannels);
    index.movies = reuseIfEqual(clean(snapshot.movies), current.movies);
    index.seriesList = reuseIfEqual(clean(snapshot.seriesList), current.seriesList);
    index.liveCategories = reuseIfEqual(snapshot.liveCategories, current.liveCategories);
    index.movieCategories = reuseIfEqual(snapshot.movieCategories, current.movieCategories);
    index.seriesCategories = reuseIfEqual(snapshot.seriesCategories, current.seriesCategories);

    index.channelIndex = indexFor(index.liveChannels, current.liveChannels, current.channelIndex);
    index.movieIndex = indexFor(index.movies, current.movies, current.movieIndex);
    index.seriesIndex = indexFor(index.seriesList, current.seriesList, current.seriesIndex);
    // The films' look-up, most of the work, is made on a second thread while this one makes
    // the rest. The search keys are not needed to show the lists and are made later.
    auto films = std::async([&index] { index.movieByID = positionsByID(*index.movies); });
    index.liveCatName = namesByID(*index.liveCategories);
    index.movieCatName = namesByID(*index.movieCategories);
    index.seriesCatName = namesByID(*index.seriesCategories);
    index.channelByID = positionsByID(*index.liveChannels);
    index.seriesByID = positionsByID(*index.seriesList);

    index.featuredChannels =
        reuseIfEqual(index.liveChannels->mid(0, featuredChannelCount), current.featuredChannels);
    index.featuredMovies =
        reuseIfEqual(index.movies->mid(0, featuredMovieCount), current.featuredMovies);
    index.featuredSeries =
        reuseIfEqual(newestSeries(*index.seriesList, featuredSeriesCount), current.featuredSeries);
    films.get();
    return index;
}

void prepareSearchKeys(const CatalogIndex& index) {
    index.movieIndex.matchKeys();
    index.channelIndex.matchKeys();
    index.seriesIndex.matchKeys();
}

} // namespace kavo
