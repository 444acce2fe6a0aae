#pragma once

#include "IndexedList.h"
#include "model/CatalogSnapshot.h"
#include "model/Records.h"

#include <QHash>
#include <QList>
#include <memory>

namespace kavo {

// A list that never changes once made: handing it to a worker copies nothing.
template <typename T>
using SharedList = std::shared_ptr<const QList<T>>;

template <typename T>
SharedList<T> shareList(QList<T> list) {
    return std::make_shared<const QList<T>>(std::move(list));
}

// The lists of one catalogue and everything derived from them: the category names, the
// look-ups by id and the featured rows. Built off the main thread, then published whole.
struct CatalogIndex {
    SharedList<LiveChannel> liveChannels;
    SharedList<Movie> movies;
    SharedList<Series> seriesList;
    SharedList<Category> liveCategories;
    SharedList<Category> movieCategories;
    SharedList<Category> seriesCategories;

    QHash<QString, QString> liveCatName;
    QHash<QString, QString> movieCatName;
    QHash<QString, QString> seriesCatName;
    // Positions in the lists; the first item of an id wins.
    QHash<qint64, qsizetype> channelByID;
    QHash<qint64, qsizetype> movieByID;
    QHash<qint64, qsizetype> seriesByID;

    // The three item lists prepared for filtering and search, their search keys ready.
    IndexedList<LiveChannel> channelIndex;
    IndexedList<Movie> movieIndex;
    IndexedList<Series> seriesIndex;

    SharedList<LiveChannel> featuredChannels;
    SharedList<Movie> featuredMovies;
    SharedList<Series> featuredSeries;

    // Every list empty.
    static CatalogIndex empty();
};

// Builds the index of `snapshot`'s lists. With `removeRepeats`, only the first item of each
// id stays in the three item lists (a panel may list an item twice). A list equal to the one
// in `current` is taken from it, so an unchanged list stays the same object.
CatalogIndex buildCatalogIndex(const CatalogSnapshot& snapshot, bool removeRepeats,
                               const CatalogIndex& current);

// Makes the three lists' search keys, which every copy of `index` then shares. Each is made
// the first time a filter needs it anyway; made ahead on a worker, a first search waits less.
void prepareSearchKeys(const CatalogIndex& index);

} // namespace kavo
