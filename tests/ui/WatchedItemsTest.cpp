// Continue watching and the history rows: which entries become items, in which order.
#include "ui/state/WatchedItems.h"

#include <QHash>
#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

// A catalogue of films and series with ids in the given ranges, and channels 1 to 5.
struct Catalogue {
    // Each table is keyed by id for the lookup.
    QHash<qint64, Movie> movies;
    QHash<qint64, Series> series;
    QHash<qint64, LiveChannel> channels;

    // Builds the lookup from three functions, for channels, films and series in that order. Each
    // returns the stored value, or nullopt for an unknown id. The functions capture the tables by
    // reference, so the lookup must not outlive this Catalogue.
    CatalogLookup lookup() const {
        const auto find = [](const auto& table) {
            return [&table](qint64 id) -> std::optional<std::decay_t<decltype(table.value(id))>> {
                if (!table.contains(id))
                    return std::nullopt;
                return table.value(id);
            };
        };
        return {find(channels), find(movies), find(series)};
    }
};

// Films run from firstMovie to lastMovie, with a name and image address built from each id. Series
// and channels are always 1 to 5.
Catalogue catalogue(qint64 firstMovie, qint64 lastMovie) {
    Catalogue c;
    for (qint64 id = firstMovie; id <= lastMovie; ++id) {
        Movie movie;
        movie.id = id;
        movie.name = QStringLiteral("film %1").arg(id);
        movie.icon = QStringLiteral("http://img/%1.png").arg(id);
        c.movies.insert(id, movie);
    }
    for (qint64 id = 1; id <= 5; ++id) {
        Series series;
        series.id = id;
        series.name = QStringLiteral("series %1").arg(id);
        c.series.insert(id, series);
        LiveChannel channel;
        channel.id = id;
        channel.name = QStringLiteral("channel %1").arg(id);
        c.channels.insert(id, channel);
    }
    return c;
}

// The fourth field is always 0 here; only kind, id and fraction vary.
WatchEntry entry(ContentKind kind, qint64 id, double fraction) {
    return {kind, id, fraction, 0};
}

// Films 1..count, newest (first) to oldest.
QList<WatchEntry> filmEntries(qint64 count) {
    QList<WatchEntry> entries;
    for (qint64 id = 1; id <= count; ++id)
        entries.append(entry(ContentKind::movie, id, 0.5));
    return entries;
}

TEST(ContinueItems, OnlyTheFifteenNewestEntriesAreLookedAt) {
    // The 15 newest films are gone from the catalogue; five older ones remain.
    const Catalogue c = catalogue(16, 20);
    // There are 20 entries and only films 16 to 20 exist. The empty result shows that only the
    // first 15 entries are looked up, not the first 15 that resolve.
    EXPECT_TRUE(continueItems(filmEntries(20), c.lookup()).isEmpty());
}

TEST(ContinueItems, LiveEntriesAndMissingItemsAreSkippedInOrder) {
    const Catalogue c = catalogue(1, 3);
    const QList<WatchEntry> entries{
        entry(ContentKind::live, 1, 0.3), entry(ContentKind::movie, 2, 0.4),
        entry(ContentKind::series, 99, 0.5), entry(ContentKind::series, 4, 0.6),
        entry(ContentKind::movie, 1, 0.7)};
    // Live 1 is skipped and series 99 is missing. Film 2, series 4 and film 1 remain, in entry
    // order.
    const QList<WatchedItem> items = continueItems(entries, c.lookup());
    ASSERT_EQ(items.size(), 3);
    // The identity is a kind letter followed by the id: "m" for films, "s" for series.
    EXPECT_EQ(items[0].identity(), "m2");
    EXPECT_EQ(items[0].title, "film 2");
    EXPECT_EQ(items[0].imageURL, "http://img/2.png");
    EXPECT_EQ(items[0].fraction, 0.4);
    EXPECT_EQ(items[1].identity(), "s4");
    EXPECT_EQ(items[2].identity(), "m1");
}

TEST(ContinueItems, LiveOnlyGivesNone) {
    const Catalogue c = catalogue(1, 3);
    const QList<WatchEntry> entries{entry(ContentKind::live, 1, 0.3),
                                    entry(ContentKind::live, 2, 0.5)};
    EXPECT_TRUE(continueItems(entries, c.lookup()).isEmpty());
}

TEST(ContinueItems, AtMostFifteen) {
    const Catalogue c = catalogue(1, 30);
    const QList<WatchedItem> items = continueItems(filmEntries(30), c.lookup());
    ASSERT_EQ(items.size(), 15);
    // Thirty resolvable films give 15 items, ending at film 15, so the newest entries are the ones
    // kept.
    EXPECT_EQ(items.last().contentID, 15);
}

TEST(HistoryItems, EveryKindWithItsBadgeAndNoRowForMissingItems) {
    const Catalogue c = catalogue(1, 3);
    const QList<WatchEntry> entries{
        entry(ContentKind::live, 2, 0), entry(ContentKind::movie, 42, 0.5),
        entry(ContentKind::movie, 3, 0.5), entry(ContentKind::series, 1, 0)};
    // Unlike continue watching, history keeps live entries. Film 42 is missing and gets no row,
    // which leaves channel 2, film 3 and series 1.
    const QList<WatchedItem> items = historyItems(entries, c.lookup());
    ASSERT_EQ(items.size(), 3);
    // The badges are Arabic labels for channel, film and series.
    EXPECT_EQ(kindBadge(items[0].kind), "قناة");
    EXPECT_EQ(items[0].title, "channel 2");
    EXPECT_EQ(kindBadge(items[1].kind), "فيلم");
    EXPECT_EQ(items[1].contentID, 3);
    EXPECT_EQ(kindBadge(items[2].kind), "مسلسل");
}

} // namespace
} // namespace kavo::ui
