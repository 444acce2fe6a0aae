// What the library derives from its lists: look-ups, category names and the featured rows.

#include "library/CatalogIndex.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

// An empty name defaults to the id as text, and the search key is just the lower-cased name.
template <typename T>
T item(qint64 id, const QString& name = {}) {
    T record;
    record.id = id;
    record.name = name.isEmpty() ? QString::number(id) : name;
    record.searchKey = record.name.toLower();
    return record;
}

template <typename T>
QList<qint64> ids(const QList<T>& items) {
    QList<qint64> result;
    for (const T& record : items)
        result.append(record.id);
    return result;
}

// Channels get falling ids, from 100 down, so a match shows the featured rows follow list order
// rather than id order. Each case is below, at or just above the limits of 12 channels and 15
// films, and mid returns the whole list when it is shorter.
TEST(CatalogIndex, FeaturedChannelsAndFilmsAreTheFirstOfTheirLists) {
    struct Case {
        int channels;
        int movies;
    };
    for (const Case c : {Case{3, 4}, Case{12, 15}, Case{13, 16}}) {
        CatalogSnapshot snapshot;
        for (int i = 0; i < c.channels; ++i)
            snapshot.liveChannels.append(item<LiveChannel>(100 - i));
        for (int i = 0; i < c.movies; ++i)
            snapshot.movies.append(item<Movie>(i));
        const CatalogIndex index = buildCatalogIndex(snapshot, false, CatalogIndex::empty());
        EXPECT_EQ(*index.featuredChannels, snapshot.liveChannels.mid(0, 12)) << c.channels;
        EXPECT_EQ(*index.featuredMovies, snapshot.movies.mid(0, 15)) << c.movies;
    }
}

// 25 series, of which the first 15 by key, largest first, are featured: 2 (1000), 900 (its id), 1
// and 3 (800, in list order), 700 (NaN, so its id), then 10, 11 and onward (5).
TEST(CatalogIndex, FeaturedSeriesAreTheNewestByChangeTimeOrId) {
    CatalogSnapshot snapshot;
    auto dated = [](qint64 id, std::optional<double> modified) {
        Series series = item<Series>(id);
        series.lastModified = modified;
        return series;
    };
    // An id stands in for a missing time or one that is not a number; equal keys keep their
    // order.
    snapshot.seriesList = {dated(1, 800), dated(900, {}), dated(2, 1000), dated(3, 800),
                           dated(700, qQNaN())};
    for (int i = 0; i < 20; ++i)
        snapshot.seriesList.append(dated(10 + i, 5));
    const CatalogIndex index = buildCatalogIndex(snapshot, false, CatalogIndex::empty());
    ASSERT_EQ(index.featuredSeries->size(), 15);
    EXPECT_EQ(ids(index.featuredSeries->mid(0, 7)), (QList<qint64>{2, 900, 1, 3, 700, 10, 11}));
}

// Without dropping repeats, the list keeps all three channels but channelByID points at the first
// id 5, and the first name given to category "1" wins; with the flag set, the second id 5 is
// removed.
TEST(CatalogIndex, RepeatedIdsKeepTheFirstItemAndLookUpsFindIt) {
    CatalogSnapshot snapshot;
    snapshot.liveChannels = {item<LiveChannel>(5, "first"), item<LiveChannel>(6),
                             item<LiveChannel>(5, "second")};
    snapshot.movieCategories = {{"1", "Drama"}, {"2", "Comedy"}, {"1", "Again"}};
    const CatalogIndex kept = buildCatalogIndex(snapshot, false, CatalogIndex::empty());
    EXPECT_EQ(kept.liveChannels->size(), 3);
    EXPECT_EQ((*kept.liveChannels)[kept.channelByID.value(5)].name, "first");
    EXPECT_EQ(kept.movieCatName.value("1"), "Drama");

    const CatalogIndex clean = buildCatalogIndex(snapshot, true, CatalogIndex::empty());
    EXPECT_EQ(ids(*clean.liveChannels), (QList<qint64>{5, 6}));
    EXPECT_EQ((*clean.liveChannels)[0].name, "first");
    EXPECT_FALSE(clean.channelByID.contains(7));
}

// Built again from the previous index, an unchanged movie list keeps the same shared object, its
// featured rows and the filter's prepared keys at the same address. The grown channel list is
// rebuilt, with keys for both channels.
TEST(CatalogIndex, AnUnchangedListStaysTheSameObject) {
    CatalogSnapshot snapshot;
    snapshot.movies = {item<Movie>(1), item<Movie>(2)};
    snapshot.liveChannels = {item<LiveChannel>(3)};
    const CatalogIndex first = buildCatalogIndex(snapshot, true, CatalogIndex::empty());
    snapshot.liveChannels.append(item<LiveChannel>(4));
    const CatalogIndex second = buildCatalogIndex(snapshot, true, first);
    EXPECT_EQ(second.movies, first.movies);
    EXPECT_NE(second.liveChannels, first.liveChannels);
    EXPECT_EQ(second.featuredMovies, first.featuredMovies);
    // The filter's preparation of an unchanged list is kept too; a new list gets its own.
    EXPECT_EQ(&second.movieIndex.matchKeys(), &first.movieIndex.matchKeys());
    EXPECT_EQ(second.channelIndex.items(), *second.liveChannels);
    EXPECT_EQ(second.channelIndex.matchKeys().size(), 2);
}

} // namespace
} // namespace kavo
