// Each server's cached catalogue: saving replaces it whole, loading gives it back in order.

#include "persistence/CatalogCache.h"

#include "Fixtures.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "model/CatalogDecoding.h"
#include "model/ServerConfig.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/LocalStore.h"

#include <QCoroTask>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace kavo {
namespace {

using namespace db;

// Fixed ids for the two server rows the fixture inserts, so each test can check that one server's
// catalogue never shows up under the other.
const QUuid serverA = QUuid::fromString(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid serverB = QUuid::fromString(QStringLiteral("22222222-2222-2222-2222-222222222222"));

// A record with just an id and a name, as decoding would make it.
template <typename Record>
Record named(qint64 id, const QString& name) {
    // searchKey is filled in the same way for every record, so records built here compare equal to
    // the records that come back from a load.
    Record record;
    record.id = id;
    record.name = name;
    record.searchKey = name.toLower();
    return record;
}

// Function pointers to the template, so channel(5, "First") builds a LiveChannel with id 5.
const auto channel = named<LiveChannel>;
const auto movie = named<Movie>;
const auto series = named<Series>;

// Everything but status is fixed, so tests tell one saved account from another by status alone.
AccountInfo account(const QString& status) {
    return {"user", status, QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC), true, 1,
            3,      "hello"};
}

// Compares field by field; two empty optionals count as the same, and one empty against one
// present does not.
bool sameAccount(const std::optional<AccountInfo>& a, const std::optional<AccountInfo>& b) {
    if (!a || !b)
        return !a && !b;
    return a->username == b->username && a->status == b->status && a->expiryDate == b->expiryDate &&
           a->isTrial == b->isTrial && a->activeConnections == b->activeConnections &&
           a->maxConnections == b->maxConnections && a->message == b->message;
}

class CatalogCache : public ::testing::Test {
protected:
    // Rows for servers A and B exist before every test, because a save for a server without a row
    // stores nothing.
    CatalogCache() {
        test.pool().write([](Connection& db) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            db::save(db, DBServer{uuidText(serverA), "A", "h", "u", "p", true, true, 0, now});
            db::save(db, DBServer{uuidText(serverB), "B", "h2", "u", "p", true, true, 1, now});
        });
    }

    // waitFor blocks until the coroutine task finishes, which keeps each test sequential.
    CatalogSnapshot load(const QUuid& id) { return QCoro::waitFor(store.loadCatalog(id)); }
    void save(const CatalogSnapshot& snapshot, const QUuid& id) {
        QCoro::waitFor(store.saveCatalog(snapshot, id));
    }

    test::TestDatabase test;
    // Declared after test so that the database exists before the store is built from it and is
    // destroyed after the store.
    LocalStore store{*test.database};
};

TEST_F(CatalogCache, RealPanelAnswersComeBackAsTheyWereSaved) {
    CatalogSnapshot snapshot;
    snapshot.liveChannels = *decodeLiveChannels(test::fixture("xtream/live_streams.json"));
    snapshot.movies = *decodeMovies(test::fixture("xtream/vod_streams.json"));
    snapshot.seriesList = *decodeSeriesList(test::fixture("xtream/series.json"));
    snapshot.liveCategories = *decodeCategories(test::fixture("xtream/categories.json"));
    // Arabic text and a '|' check that category names come back unchanged.
    snapshot.movieCategories = {{"7", "أفلام عربية"}, {"8", "Movies | EN"}};
    snapshot.account = decodeLoginAnswer(test::fixture("xtream/login.json"))->response.userInfo;
    ASSERT_FALSE(snapshot.liveChannels.isEmpty());
    ASSERT_FALSE(snapshot.movies.isEmpty());
    ASSERT_FALSE(snapshot.seriesList.isEmpty());

    save(snapshot, serverA);
    const CatalogSnapshot loaded = load(serverA);
    EXPECT_EQ(loaded.liveChannels, snapshot.liveChannels);
    EXPECT_EQ(loaded.movies, snapshot.movies);
    EXPECT_EQ(loaded.seriesList, snapshot.seriesList);
    EXPECT_EQ(loaded.liveCategories, snapshot.liveCategories);
    EXPECT_EQ(loaded.movieCategories, snapshot.movieCategories);
    // Nothing was saved for series categories, so they must come back empty rather than borrowed
    // from another kind.
    EXPECT_TRUE(loaded.seriesCategories.isEmpty());
    EXPECT_TRUE(sameAccount(loaded.account, snapshot.account));
    // Another server's cache is its own.
    EXPECT_FALSE(load(serverB).hasContent());
}

TEST_F(CatalogCache, TheFirstOfARepeatedIdWinsAndKeepsItsPlace) {
    CatalogSnapshot snapshot;
    // The repeated id 5 keeps "First" at its first position, and "Second" is dropped.
    snapshot.liveChannels = {channel(5, "First"), channel(6, "Other"), channel(5, "Second")};
    snapshot.liveCategories = {{"1", "News"}};
    snapshot.movieCategories = {{"1", "Films"}};
    save(snapshot, serverA);
    const CatalogSnapshot loaded = load(serverA);
    EXPECT_EQ(loaded.liveChannels, (QList<LiveChannel>{channel(5, "First"), channel(6, "Other")}));
    // The same id in two kinds is two categories.
    EXPECT_EQ(loaded.liveCategories, (QList<Category>{{"1", "News"}}));
    EXPECT_EQ(loaded.movieCategories, (QList<Category>{{"1", "Films"}}));
}

TEST_F(CatalogCache, ANewSaveReplacesTheListsButAnAbsentAccountKeepsTheOldOne) {
    CatalogSnapshot first;
    first.movies = {movie(1, "One"), movie(2, "Two"), movie(3, "Three")};
    first.seriesList = {series(9, "Nine")};
    first.account = account("Active");
    save(first, serverA);

    CatalogSnapshot second;
    second.movies = {movie(3, "Three"), movie(4, "Four")};
    // This save has no account, so the lists are replaced whole while the account from the first
    // save must survive.
    save(second, serverA);

    const CatalogSnapshot loaded = load(serverA);
    EXPECT_EQ(loaded.movies, second.movies);
    // The series list from the first save is gone even though the second save had none.
    EXPECT_TRUE(loaded.seriesList.isEmpty());
    EXPECT_TRUE(sameAccount(loaded.account, first.account));

    // A present account does replace the old one.
    second.account = account("Expired");
    save(second, serverA);
    EXPECT_EQ(load(serverA).account->status, "Expired");
}

TEST_F(CatalogCache, AServerWithoutARowGetsNothingAndNothingIsLogged) {
    // A fresh random id has no server row, so the save must do nothing and log nothing.
    const QUuid unknown = QUuid::createUuid();
    CatalogSnapshot snapshot;
    snapshot.movies = {movie(1, "One")};
    const test::LogCapture log;
    save(snapshot, unknown);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    const CatalogSnapshot loaded = load(unknown);
    EXPECT_FALSE(loaded.hasContent());
    EXPECT_FALSE(loaded.account);
}

TEST_F(CatalogCache, AFailedSaveKeepsTheLastCompleteCatalogue) {
    CatalogSnapshot good;
    good.movies = {movie(1, "One"), movie(2, "Two")};
    good.account = account("Active");
    save(good, serverA);

    // The database refuses one film in the middle of the next save.
    test.pool().write([](Connection& db) {
        // The trigger aborts only the insert of id 13, the last film, after 11 and 12 were already
        // inserted in the same save.
        db.exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "movie" WHEN NEW."streamID" = 13
                   BEGIN SELECT RAISE(ABORT, 'refused by the test'); END)");
    });
    CatalogSnapshot bad;
    bad.movies = {movie(11, "Eleven"), movie(12, "Twelve"), movie(13, "Thirteen")};
    bad.account = account("Expired");
    const test::LogCapture log;
    save(bad, serverA);
    EXPECT_TRUE(log.has("[Kavo] catalog write failed: refused by the test"))
        << log.lines().join('\n').toStdString();

    const CatalogSnapshot loaded = load(serverA);
    // The earlier catalogue and its account come back whole, so the failed save left none of its
    // rows.
    EXPECT_EQ(loaded.movies, good.movies);
    EXPECT_EQ(loaded.account->status, "Active");
}

TEST_F(CatalogCache, ClearingForgetsEveryCatalogueButNotServersFavouritesOrHistory) {
    CatalogSnapshot snapshot;
    snapshot.liveChannels = {channel(1, "One")};
    snapshot.account = account("Active");
    save(snapshot, serverA);
    save(snapshot, serverB);
    // Favourites and watch history are set up to show that clearing the cache leaves them in
    // place.
    store.toggleFavorite(ContentKind::live, 1);
    store.markWatched(ContentKind::live, 1);

    QCoro::waitFor(store.clearCatalogCache());
    for (const QUuid& id : {serverA, serverB}) {
        const CatalogSnapshot loaded = load(id);
        EXPECT_FALSE(loaded.hasContent());
        EXPECT_FALSE(loaded.account);
    }
    test.pool().read([](Connection& db) {
        // Both server rows remain after the clear.
        EXPECT_EQ(fetchAll<DBServer>(db).size(), 2);
        EXPECT_FALSE(isEmpty<DBFavorite>(db));
        EXPECT_FALSE(isEmpty<DBWatchEntry>(db));
    });
}

TEST_F(CatalogCache, ALoadNeverMixesTwoSaves) {
    // Two catalogues whose every item names its version; saves alternate while loads run.
    const auto version = [](const QString& tag) {
        CatalogSnapshot snapshot;
        for (int i = 0; i < 400; ++i) {
            snapshot.movies.append(movie(i, tag));
            snapshot.liveChannels.append(channel(i, tag));
        }
        snapshot.seriesList = {series(1, tag)};
        return snapshot;
    };
    const CatalogSnapshot one = version("one");
    const CatalogSnapshot two = version("two");
    save(one, serverA);
    std::atomic<bool> done{false};
    // Writes the two versions in turn, straight through writeCatalog on the pool, until the loads
    // are done.
    std::thread writer([&] {
        for (int i = 0; !done; ++i) {
            test.pool().write(
                [&](Connection& db) { writeCatalog(db, i % 2 ? one : two, uuidText(serverA)); });
        }
    });
    for (int i = 0; i < 40; ++i) {
        const CatalogSnapshot loaded = load(serverA);
        // Both versions hold 400 films, so size alone cannot reveal a mix; the name of the first
        // film is then checked against every item.
        ASSERT_EQ(loaded.movies.size(), 400);
        const QString tag = loaded.movies.first().name;
        const auto sameTag = [&](const auto& item) { return item.name == tag; };
        EXPECT_TRUE(std::all_of(loaded.movies.begin(), loaded.movies.end(), sameTag));
        EXPECT_TRUE(std::all_of(loaded.liveChannels.begin(), loaded.liveChannels.end(), sameTag));
        EXPECT_EQ(loaded.seriesList.first().name, tag);
    }
    // The writer is stopped and joined before the fixture is destroyed, since it uses one, two and
    // test by reference.
    done = true;
    writer.join();
}

TEST_F(CatalogCache, AnUnreadableCacheLoadsAsNothingAndSaysSo) {
    // Without the series table a load fails, and must then return nothing and log the failure.
    test.pool().write([](Connection& db) { db.exec(R"(DROP TABLE "series")"); });
    const test::LogCapture log;
    EXPECT_FALSE(load(serverA).hasContent());
    EXPECT_TRUE(log.has("[Kavo] catalog read failed: "));
}

} // namespace
} // namespace kavo
