// Favourites and watch history: observed in memory, written through, the same after a restart.

#include "persistence/LocalStore.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "persistence/DatabaseRecords.h"

#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <limits>

namespace kavo {
namespace {

using namespace db;

// Tests LocalStore's favourites and watch history. Each change updates its in-memory sets and
// maps, emits the change signal and is written through to the favorite or watchEntry table, and a
// store built after the database is reopened reads the same state back. The fixture owns a
// TestDatabase; restart reopens it and builds a fresh store on it, and the restart test releases
// its earlier store before calling it. Other tests plant rows, renames or triggers through the
// pool to show that unreadable keys are skipped, that a failed load leaves the lists empty with
// one log line, and that a refused write keeps the change in memory.
class Favourites : public ::testing::Test {
protected:
    std::unique_ptr<LocalStore> restart() {
        test.reopen();
        return std::make_unique<LocalStore>(*test.database);
    }
    QList<DBWatchEntry> watchRows() {
        return test.pool().read([](Connection& db) { return fetchAll<DBWatchEntry>(db); });
    }

    test::TestDatabase test;
};

// One signal per toggle, two in total; the second toggle deletes the row rather than leaving one
// behind.
TEST_F(Favourites, TogglingTwiceRestoresTheFirstStateAndLeavesNoRow) {
    LocalStore store(*test.database);
    QSignalSpy changed(&store, &LocalStore::favoriteKeysChanged);
    store.toggleFavorite(ContentKind::movie, 42);
    EXPECT_TRUE(store.isFavorite(ContentKind::movie, 42));
    EXPECT_EQ(store.property("favoriteKeys").toStringList(), QStringList{"movie:42"});
    EXPECT_EQ(test.pool().read([](Connection& db) { return fetchAll<DBFavorite>(db).size(); }), 1);

    store.toggleFavorite(ContentKind::movie, 42);
    EXPECT_FALSE(store.isFavorite(ContentKind::movie, 42));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(test.pool().read([](Connection& db) { return isEmpty<DBFavorite>(db); }));
}

// A favourite is keyed by kind and content id alone, so 42 as a movie is not 42 as a series or a
// channel.
TEST_F(Favourites, AFavouriteIsTheSameItemOnEveryServerAndKindsAreApart) {
    LocalStore store(*test.database);
    store.toggleFavorite(ContentKind::movie, 42);
    EXPECT_TRUE(store.isFavorite(ContentKind::movie, 42));
    EXPECT_FALSE(store.isFavorite(ContentKind::series, 42));
    EXPECT_FALSE(store.isFavorite(ContentKind::live, 42));
}

TEST_F(Favourites, ResumeIsKeptOnlyStrictlyBetweenTheEnds) {
    struct Case {
        double fraction;
        double stored;
    };
    LocalStore store(*test.database);
    // Each case first stores 0.5, so a rejected value must clear that earlier value rather than
    // leave it. The ends 0.02 and 0.95 are themselves dropped, 0.021 and 0.949 are kept, and 0,
    // values above 1, negatives and NaN all read back as 0.
    for (const Case c : {Case{0.5, 0.5}, Case{0.02, 0}, Case{0.95, 0}, Case{0.021, 0.021},
                         Case{0.949, 0.949}, Case{0, 0}, Case{1.2, 0}, Case{-1, 0},
                         Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        store.setResume(ContentKind::movie, 7, 0.5);
        store.setResume(ContentKind::movie, 7, c.fraction);
        EXPECT_DOUBLE_EQ(store.resumeFraction(ContentKind::movie, 7), c.stored) << c.fraction;
    }
}

TEST_F(Favourites, APlayedItemStaysInTheHistoryAfterItsResumeIsDropped) {
    LocalStore store(*test.database);
    QSignalSpy counts(&store, &LocalStore::watchCountsChanged);
    store.markWatched(ContentKind::movie, 1);
    // 0.01 lies below the lower end, so the resume is dropped. Only markWatched emits
    // watchCountsChanged, hence a count of 1.
    store.setResume(ContentKind::movie, 1, 0.01);
    EXPECT_EQ(counts.count(), 1);

    const QList<WatchEntry> history = store.history();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].kind, ContentKind::movie);
    EXPECT_EQ(history[0].contentID, 1);
    EXPECT_EQ(history[0].fraction, 0);
    EXPECT_GT(history[0].lastWatched, 0);
    EXPECT_TRUE(store.continueWatching().isEmpty());
    const QList<DBWatchEntry> rows = watchRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, "movie:1");
    EXPECT_EQ(rows[0].watchCount, 1);
    EXPECT_EQ(rows[0].resumeFraction, 0);
}

// setResume alone creates a row with watchCount 0. Then 0.99 lies above the upper end, the resume
// is dropped, and with no count left the row is deleted.
TEST_F(Favourites, AResumeAloneMakesAnEntryAndDroppingItRemovesTheRow) {
    LocalStore store(*test.database);
    store.setResume(ContentKind::series, 3, 0.4);
    ASSERT_EQ(watchRows().size(), 1);
    EXPECT_EQ(watchRows()[0].watchCount, 0);
    store.setResume(ContentKind::series, 3, 0.99);
    EXPECT_TRUE(watchRows().isEmpty());
}

TEST_F(Favourites, TheMostRecentlyPlayedComesFirstAndEverythingSurvivesARestart) {
    auto store = std::make_unique<LocalStore>(*test.database);
    const QList<std::pair<ContentKind, qint64>> played{
        {ContentKind::movie, 1}, {ContentKind::live, 2}, {ContentKind::series, 3}};
    for (const auto& [kind, id] : played) {
        store->markWatched(kind, id);
        store->setResume(kind, id, 0.5);
        QThread::msleep(5); // distinct play times
    }
    // Playing movie:1 again makes it the most recent and raises its count to 2, giving the order
    // movie:1, series:3, live:2.
    store->markWatched(ContentKind::movie, 1);
    store->toggleFavorite(ContentKind::live, 2);

    const auto order = [](const QList<WatchEntry>& entries) {
        QStringList keys;
        for (const WatchEntry& entry : entries)
            keys.append(entry.id());
        return keys;
    };
    const QStringList expected{"movie:1", "series:3", "live:2"};
    EXPECT_EQ(order(store->history()), expected);
    EXPECT_EQ(order(store->continueWatching()), expected);

    const QHash<QString, qint64> counts = store->watchCounts();
    const QHash<QString, double> times = store->lastWatched();
    const QHash<QString, double> resume = store->resume();
    const QSet<QString> favourites = store->favoriteKeys();
    // The first store is released before restart builds its replacement on the reopened database.
    store.reset();
    store = restart();
    EXPECT_EQ(store->watchCounts(), counts);
    EXPECT_EQ(store->watchCounts().value("movie:1"), 2);
    EXPECT_EQ(store->lastWatched(), times);
    EXPECT_EQ(store->resume(), resume);
    EXPECT_EQ(store->favoriteKeys(), favourites);
    EXPECT_EQ(order(store->history()), expected);
}

// Every row has a valid kind and content id in its columns, yet only the one whose id text is
// "movie:1" reaches the lists, so rows are read through their id.
TEST_F(Favourites, UnreadableKeysNeverReachTheLists) {
    test.pool().write([](Connection& db) {
        save(db, DBWatchEntry{"movie:1", "movie", 1, 1, 100, 0.5});
        save(db, DBWatchEntry{"film:2", "movie", 2, 1, 200, 0.5});
        save(db, DBWatchEntry{"movie:x", "movie", 3, 1, 300, 0.5});
        save(db, DBWatchEntry{"movie:4:5", "movie", 4, 1, 400, 0.5});
    });
    LocalStore store(*test.database);
    ASSERT_EQ(store.history().size(), 1);
    EXPECT_EQ(store.history()[0].id(), "movie:1");
    ASSERT_EQ(store.continueWatching().size(), 1);
}

TEST_F(Favourites, AnUnreadableHistoryStartsEmptyAndIsLeftAsItIs) {
    test.pool().write([](Connection& db) {
        save(db, DBFavorite{"movie", 1, QDateTime::currentDateTimeUtc()});
        // Renaming the table makes the history read fail. The favourites loaded with it come up
        // empty as well, while their row is left in the database.
        db.exec(R"(ALTER TABLE "watchEntry" RENAME TO "broken")");
    });
    const test::LogCapture log;
    LocalStore store(*test.database);
    EXPECT_TRUE(store.favoriteKeys().isEmpty());
    EXPECT_TRUE(store.history().isEmpty());
    EXPECT_FALSE(test.pool().read([](Connection& db) { return isEmpty<DBFavorite>(db); }));
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.has("[Kavo] favorites and history read failed: "));
}

// A write the database refuses: memory keeps the change, and the failure is logged once.
struct RefusedWrite {
    // table is where the refusing trigger goes, change is the store call that writes to it, and
    // logged is the expected log prefix.
    const char* table;
    void (*change)(LocalStore&);
    const char* logged;
};

class RefusedWrites : public Favourites, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(RefusedWrites, MemoryKeepsTheChangeAndTheFailureIsLoggedOnce) {
    LocalStore store(*test.database);
    // The trigger is created after the store is built, so the store's initial load is unaffected.
    test.pool().write([](Connection& db) {
        db.exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON \"") + GetParam().table +
                "\" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    });
    const test::LogCapture log;
    GetParam().change(store);
    // Exactly one line, the prefix followed by the RAISE message.
    EXPECT_EQ(log.lines(), QStringList{QString::fromLatin1(GetParam().logged) +
                                       QStringLiteral("refused by the test")});
    // The favourite case shows up in isFavorite and the watch case in watchCounts, so either one
    // passing means memory kept the change.
    EXPECT_TRUE(store.isFavorite(ContentKind::movie, 42) ||
                store.watchCounts().contains(QStringLiteral("movie:42")));
}

// The table names are already valid gtest parameter names and are used unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedWrites,
    ::testing::Values(
        RefusedWrite{"favorite",
                     [](LocalStore& store) { store.toggleFavorite(ContentKind::movie, 42); },
                     "[Kavo] favorite write failed: "},
        RefusedWrite{"watchEntry",
                     [](LocalStore& store) { store.markWatched(ContentKind::movie, 42); },
                     "[Kavo] history write failed: "}),
    [](const auto& info) { return std::string(info.param.table); });

} // namespace
} // namespace kavo
