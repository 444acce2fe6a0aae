// The one-time copy of what earlier versions kept in the preferences and in JSON files.

#include "persistence/LegacyImport.h"

#include "Fixtures.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "model/CatalogDecoding.h"
#include "model/ServerConfig.h"
#include "persistence/AppDatabase.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/LocalStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace db;

// Tests the one-time import of data that earlier versions kept in QSettings preferences and in
// per-server JSON cache files. Each test writes legacy values into a preferences file and a cache
// directory under a temporary directory, then launches the database with an importer that runs
// importLegacyData on them. It then checks the imported rows, the catalogue read back through
// LocalStore, and the boolean stored under doneKey. A launch that finds that flag set copies
// nothing, while a failed import leaves it unset so the next run tries again.
const QString doneKey = QStringLiteral("pel.migratedToSQLite.v1");

// Legacy servers share a host and credentials and have both flags false. The two below differ only
// in the last digit of their id and in their name.
ServerConfig legacyServer(const char* id, const char* name) {
    return {
        QUuid::fromString(QLatin1String(id)), name, "http://old.example", "u", "p", false, false};
}

const ServerConfig first = legacyServer("AAAAAAAA-0000-0000-0000-000000000001", "first");
const ServerConfig second = legacyServer("AAAAAAAA-0000-0000-0000-000000000002", "second");

class LegacyImport : public ::testing::Test {
protected:
    // preferences is built from directory.filePath. directory is declared first, so it is
    // constructed first and the path is valid; swapping the two members would break this.
    LegacyImport()
        : preferences(directory.filePath("preferences.ini"), QSettings::IniFormat) {}

    QString cache() const { return directory.filePath("caches"); }
    // For example <cache>/PELCache/<uuid>_movies.json, the file in which the import looks for that
    // server's movie list.
    QString cacheFile(const ServerConfig& server, const char* list) const {
        return cache() + "/PELCache/" + uuidText(server.id) + "_" + list + ".json";
    }
    // Creates PELCache if it is missing. The ASSERT returns only from this helper, not from the
    // calling test.
    void writeCacheFile(const ServerConfig& server, const char* list, const QByteArray& bytes) {
        QDir().mkpath(cache() + "/PELCache");
        QFile file(cacheFile(server, list));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Stores the list as JSON bytes under "pel.servers", the shape the import reads.
    void setServers(const QList<ServerConfig>& servers) {
        QJsonArray array;
        for (const ServerConfig& server : servers)
            array.append(toJson(server));
        preferences.setValue("pel.servers", QJsonDocument(array).toJson());
    }

    // Opens the database as the first launch does, with the import.
    std::unique_ptr<AppDatabase> launch() {
        // The importer is handed this fixture's preferences and cache directory, so the tests see
        // the flag it sets and the files it removes.
        return AppDatabase::open(
            {directory.filePath("support"), "test.kavo",
             [this](DatabasePool& pool) { importLegacyData(pool, preferences, cache()); }});
    }

    QTemporaryDir directory;
    QSettings preferences;
};

// With no legacy data, only the flag is written and every table stays empty.
TEST_F(LegacyImport, AFreshInstallationOnlyMarksTheImportDone) {
    const auto database = launch();
    EXPECT_TRUE(preferences.value(doneKey).toBool());
    database->dbWriter().read([](Connection& db) {
        EXPECT_TRUE(isEmpty<DBServer>(db));
        EXPECT_TRUE(isEmpty<DBFavorite>(db));
        EXPECT_TRUE(isEmpty<DBWatchEntry>(db));
    });
}

TEST_F(LegacyImport, CopiesServersFavouritesHistoryAndCataloguesOnce) {
    setServers({first, second});
    // Only "live:7" and "movie:42" survive: an unknown kind, a non-numeric id and an extra colon
    // part each drop that key.
    preferences.setValue("pel.favorites",
                         QStringList{"movie:42", "live:7", "movie:abc", "film:1", "movie:4:2"});
    // "bad" is dropped on its own while the rest of the map is kept, unlike the wrong-type case
    // below.
    preferences.setValue("pel.watchCounts", QVariantMap{{"movie:42", 3}, {"bad", 1}});
    preferences.setValue("pel.lastWatched", QVariantMap{{"movie:42", 1700000000.5}});
    // Values are merged per key: movie:42 gets count 3, lastWatched 1700000000.5 and resume 0.
    // series:9 gets only resume 0.4 with count 0, and live:8 with resume 0.0 makes no entry at
    // all.
    preferences.setValue("pel.resume", QVariantMap{{"series:9", 0.4}, {"live:8", 0.0}});
    writeCacheFile(first, "live_channels", test::fixture("xtream/live_streams.json"));
    writeCacheFile(first, "movies", test::fixture("xtream/vod_streams.json"));
    writeCacheFile(first, "live_categories", test::fixture("xtream/categories.json"));
    // An unreadable series file leaves that server without series but does not stop the rest of
    // its import.
    writeCacheFile(first, "series", "not json");
    writeCacheFile(first, "account", test::fixture("xtream/login.json"));
    // Categories alone are not a catalogue.
    writeCacheFile(second, "live_categories", test::fixture("xtream/categories.json"));

    // After the import the cache directory is removed, while the old preference values stay.
    auto database = launch();
    EXPECT_TRUE(preferences.value(doneKey).toBool());
    EXPECT_FALSE(QDir(cache() + "/PELCache").exists());
    EXPECT_TRUE(preferences.contains("pel.servers")); // the old values stay

    database->dbWriter().read([](Connection& db) {
        // sortIndex follows the order of "pel.servers": first gets 0 and second gets 1.
        const QList<DBServer> servers = fetchAll<DBServer>(db, {}, "sortIndex");
        ASSERT_EQ(servers.size(), 2);
        EXPECT_EQ(servers[0].id, uuidText(first.id));
        EXPECT_EQ(servers[0].name, "first");
        EXPECT_EQ(servers[1].sortIndex, 1);

        QStringList favourites;
        for (const DBFavorite& f : fetchAll<DBFavorite>(db))
            favourites.append(f.kind + ':' + QString::number(f.contentID));
        favourites.sort();
        EXPECT_EQ(favourites, (QStringList{"live:7", "movie:42"}));

        QList<DBWatchEntry> entries = fetchAll<DBWatchEntry>(db, {}, "id");
        const QList<DBWatchEntry> expected{{"movie:42", "movie", 42, 3, 1700000000.5, 0},
                                           {"series:9", "series", 9, 0, 0, 0.4}};
        EXPECT_EQ(entries, expected);

        // The second server had only categories, so neither channels nor categories are imported
        // for it.
        EXPECT_TRUE(isEmpty<DBLiveChannel>(db, {{"serverID", uuidText(second.id)}}));
        EXPECT_TRUE(isEmpty<DBCategory>(db, {{"serverID", uuidText(second.id)}}));
    });
    // Reading the catalogue through LocalStore shows the imported rows decode to the fixtures'
    // content; movies are compared by count alone.
    LocalStore store(*database);
    const CatalogSnapshot snapshot = QCoro::waitFor(store.loadCatalog(first.id));
    EXPECT_EQ(snapshot.liveChannels,
              *decodeLiveChannels(test::fixture("xtream/live_streams.json")));
    EXPECT_EQ(snapshot.movies.size(),
              decodeMovies(test::fixture("xtream/vod_streams.json"))->size());
    EXPECT_TRUE(snapshot.seriesList.isEmpty());
    EXPECT_FALSE(snapshot.liveCategories.isEmpty());
    ASSERT_TRUE(snapshot.account);

    // A second launch finds the import done and changes nothing.
    preferences.setValue("pel.favorites", QStringList{"series:1"});
    database.reset();
    // The favourite added after the first launch is not imported, because the flag is already set.
    database = launch();
    EXPECT_TRUE(database->dbWriter().read([](Connection& db) {
        return isEmpty<DBFavorite>(db, {{"kind", QStringLiteral("series")}});
    }));
}

TEST_F(LegacyImport, ADictionaryWithOneValueOfTheWrongTypeIsIgnoredWhole) {
    // 1.5 is not an integer, so the whole watchCounts map is ignored. lastWatched is still read,
    // giving movie:1 with count 0, lastWatched 100 and resume 0.
    preferences.setValue("pel.watchCounts", QVariantMap{{"movie:1", 2}, {"movie:2", 1.5}});
    preferences.setValue("pel.lastWatched", QVariantMap{{"movie:1", 100}});
    const auto database = launch();
    const QList<DBWatchEntry> entries =
        database->dbWriter().read([](Connection& db) { return fetchAll<DBWatchEntry>(db); });
    EXPECT_EQ(entries, (QList<DBWatchEntry>{{"movie:1", "movie", 1, 0, 100, 0}}));
}

TEST_F(LegacyImport, NothingIsImportedIntoAFilledServerTableButTheImportIsDone) {
    setServers({first});
    preferences.setValue("pel.favorites", QStringList{"movie:42"});
    writeCacheFile(first, "movies", test::fixture("xtream/vod_streams.json"));
    preferences.setValue(doneKey, true);
    auto database = launch(); // makes the file; the import is skipped by the flag
    // Fills the server table while the flag still keeps the import from running.
    database->dbWriter().write([](Connection& db) {
        db::save(db, DBServer{"S", "restored", "h", "u", "p", false, false, 0,
                              QDateTime::currentDateTimeUtc()});
    });
    database.reset();

    // Without the flag the next launch runs the import. It finds servers already present, copies
    // nothing, yet still sets the flag and removes the cache directory.
    preferences.remove(doneKey);
    database = launch();
    EXPECT_TRUE(preferences.value(doneKey).toBool());
    EXPECT_FALSE(QDir(cache() + "/PELCache").exists());
    database->dbWriter().read([](Connection& db) {
        EXPECT_EQ(fetchAll<DBServer>(db).size(), 1);
        EXPECT_TRUE(isEmpty<DBFavorite>(db));
        EXPECT_TRUE(isEmpty<DBMovie>(db));
    });
}

// A trigger aborts every movie insert, so the import fails partway through. The servers and
// favourites it had written are rolled back with it.
TEST_F(LegacyImport, AFailedImportIsRolledBackAndRunsAgainAtTheNextLaunch) {
    setServers({first});
    preferences.setValue("pel.favorites", QStringList{"movie:42"});
    writeCacheFile(first, "movies", test::fixture("xtream/vod_streams.json"));
    // Setting the flag first lets the database be created without an import, so the trigger can be
    // installed before any import runs.
    preferences.setValue(doneKey, true);
    auto database = launch();
    database->dbWriter().write([](Connection& db) {
        db.exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "movie"
                   BEGIN SELECT RAISE(ABORT, 'disk trouble'); END)");
    });
    preferences.remove(doneKey);
    {
        const test::LogCapture log;
        // Runs the importer directly on the open pool instead of launching again.
        importLegacyData(database->dbWriter(), preferences, cache());
        EXPECT_TRUE(log.has("[Kavo] importing the old local data failed: disk trouble"))
            << log.lines().join('\n').toStdString();
    }
    EXPECT_FALSE(preferences.value(doneKey).toBool());
    // The flag stays unset and the cache file is kept, so a later run still has the data to
    // import.
    EXPECT_TRUE(QFile::exists(cacheFile(first, "movies")));
    database->dbWriter().read([](Connection& db) {
        EXPECT_TRUE(isEmpty<DBServer>(db));
        EXPECT_TRUE(isEmpty<DBFavorite>(db));
    });

    database->dbWriter().write([](Connection& db) { db.exec(R"(DROP TRIGGER "refuse")"); });
    // With the trigger gone, the same call imports everything and sets the flag.
    importLegacyData(database->dbWriter(), preferences, cache());
    EXPECT_TRUE(preferences.value(doneKey).toBool());
    database->dbWriter().read([](Connection& db) {
        EXPECT_EQ(fetchAll<DBServer>(db).size(), 1);
        EXPECT_EQ(fetchAll<DBFavorite>(db).size(), 1);
        EXPECT_FALSE(isEmpty<DBMovie>(db));
    });
}

TEST_F(LegacyImport, AnUnreadableServerListCountsAsEmpty) {
    // An entry whose id is not a UUID makes the whole server list count as empty. The other
    // preferences are still imported, as the single resume entry shows.
    preferences.setValue("pel.servers", QByteArray(R"([{"id":"not a uuid","name":"x"}])"));
    preferences.setValue("pel.resume", QVariantMap{{"movie:5", 0.3}});
    const auto database = launch();
    database->dbWriter().read([](Connection& db) {
        EXPECT_TRUE(isEmpty<DBServer>(db));
        EXPECT_EQ(fetchAll<DBWatchEntry>(db).size(), 1);
    });
}

} // namespace
} // namespace kavo
