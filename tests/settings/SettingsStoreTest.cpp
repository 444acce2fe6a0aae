// The server list, the selection and the appearance, and the operator's server list.

#include "settings/SettingsStore.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "model/StableServerID.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/LocalStore.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace db;

// The id depends only on host and user. Both flags take the managed value, and the password is
// fixed.
ServerConfig entry(const QString& name, const QString& host, const QString& user, bool managed) {
    return {stableServerID(host + u'|' + user), name, host, user, "pass", managed, managed};
}

// Two managed built-ins; most tests launch with these and expect them back in this order.
const ServerConfig builtIn1 = entry("السيرفر الأول", "http://one.example", "u1", true);
const ServerConfig builtIn2 = entry("السيرفر الثاني", "http://two.example", "u2", true);

class Settings : public ::testing::Test {
protected:
    // The preferences file sits in the test database's directory.
    Settings()
        : preferencesFile(test.directory.filePath("preferences.ini")) {}

    // Opens a new QSettings on the file each time, so a read here goes to the file rather than to
    // any instance the store holds.
    std::unique_ptr<QSettings> preferences() const {
        return std::make_unique<QSettings>(preferencesFile, QSettings::IniFormat);
    }
    // Each call builds a new store over the same database and preferences file, like a fresh
    // application start.
    std::unique_ptr<SettingsStore> launch(const QList<ServerConfig>& builtIns = {builtIn1,
                                                                                 builtIn2}) {
        return std::make_unique<SettingsStore>(*test.database, preferences(), builtIns);
    }
    // Reads the persisted server rows ordered by sortIndex, to check what the store wrote.
    QList<DBServer> rows() const {
        return test.pool().read(
            [](Connection& db) { return fetchAll<DBServer>(db, {}, "sortIndex"); });
    }
    QStringList names(const SettingsStore& store) const {
        QStringList result;
        for (const ServerConfig& server : store.servers())
            result.append(server.name);
        return result;
    }

    test::TestDatabase test;
    QString preferencesFile;
};

// On first launch the rows take sortIndex from the built-in order, the first entry is selected and
// the appearance defaults to light.
TEST_F(Settings, TheFirstLaunchWritesTheBuiltInServersAndSelectsTheFirst) {
    const auto store = launch();
    EXPECT_EQ(store->servers(), (QList<ServerConfig>{builtIn1, builtIn2}));
    EXPECT_EQ(store->selectedServerID(), builtIn1.id);
    EXPECT_EQ(store->appearance(), Appearance::light);
    const QList<DBServer> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].id, uuidText(builtIn1.id));
    EXPECT_EQ(stored[0].sortIndex, 0);
    EXPECT_EQ(stored[1].sortIndex, 1);
    EXPECT_TRUE(stored[1].isBuiltIn && stored[1].isManaged);
    // Start-up writes no preference.
    EXPECT_FALSE(preferences()->contains(SettingsStore::selectedKey));
}

// Once rows exist, the built-ins passed at launch are ignored: the second launch still lists the
// first pair.
TEST_F(Settings, AStoredListWinsOverTheBuiltInServers) {
    launch();
    const auto again = launch({entry("other", "http://three.example", "u3", true)});
    EXPECT_EQ(again->servers(), (QList<ServerConfig>{builtIn1, builtIn2}));
}

TEST_F(Settings, TheAppearanceAndSelectionComeBackFromThePreferences) {
    struct Case {
        QVariant stored;
        Appearance appearance;
    };
    // Unknown or missing appearance text falls back to light, while the stored selection is
    // honoured on every launch.
    for (const Case& c : {Case{"system", Appearance::system}, Case{"dark", Appearance::dark},
                          Case{"light", Appearance::light}, Case{"sepia", Appearance::light},
                          Case{QVariant(), Appearance::light}}) {
        preferences()->setValue(SettingsStore::appearanceKey, c.stored);
        preferences()->setValue(SettingsStore::selectedKey, uuidText(builtIn2.id));
        const auto store = launch();
        EXPECT_EQ(store->appearance(), c.appearance) << c.stored.toString().toStdString();
        EXPECT_EQ(store->selectedServerID(), builtIn2.id);
    }
}

// A stale selection resolves to the first entry in memory but stays as stored in the file until a
// setter runs.
TEST_F(Settings, ASelectionThatNamesNoEntryFallsBackWithoutRewritingIt) {
    const QString stale = uuidText(QUuid::createUuid());
    preferences()->setValue(SettingsStore::selectedKey, stale);
    const auto store = launch();
    EXPECT_EQ(store->selectedServerID(), builtIn1.id);
    EXPECT_EQ(store->selectedServer(), builtIn1);
    EXPECT_EQ(preferences()->value(SettingsStore::selectedKey).toString(), stale);

    // Setting the same appearance twice emits the signal once: only a change signals.
    QSignalSpy appearance(store.get(), &SettingsStore::appearanceChanged);
    store->setAppearance(Appearance::dark);
    EXPECT_EQ(appearance.count(), 1);
    store->setAppearance(Appearance::dark);
    EXPECT_EQ(appearance.count(), 1);
    // Writing either value writes both.
    EXPECT_EQ(preferences()->value(SettingsStore::selectedKey).toString(), uuidText(builtIn1.id));
    EXPECT_EQ(preferences()->value(SettingsStore::appearanceKey).toString(), "dark");
    // The Qt property exposes the appearance as the same text that is stored.
    EXPECT_EQ(store->property("appearance").toString(), "dark");
}

// With no servers there is no selected server, yet selectedServerID is still a non-null id that
// names nothing.
TEST_F(Settings, WithNoServersNothingIsSelected) {
    const auto store = launch({});
    EXPECT_TRUE(store->servers().isEmpty());
    EXPECT_FALSE(store->selectedServer());
    EXPECT_FALSE(store->selectedServerID().isNull());
}

TEST_F(Settings, TheOperatorsListReplacesTheManagedEntries) {
    const ServerConfig mine = entry("mine", "http://mine.example", "me", false);
    const ServerConfig remote = entry("remote one", "http://one.example", "u1", true);
    const ServerConfig fresh = entry("fresh", "http://fresh.example", "f", true);
    const ServerConfig remoteMine = entry("remote mine", "http://mine.example", "me", true);
    struct Case {
        const char* what;
        QList<ServerConfig> remote;
        bool hasServerList;
        QStringList names;
        QString selectedName; // empty: nothing left to select
    };
    // Each case starts with builtIn1 and the user's unmanaged mine, with mine selected. Without a
    // list nothing changes, and an empty list drops every managed entry. Otherwise the remote
    // entries come first in their order, followed by the user's own. An entry sharing host and
    // user with mine replaces it and takes over its selection.
    const Case cases[] = {
        {"no list, nothing sent", {}, false, {"السيرفر الأول", "mine"}, "mine"},
        {"an empty list removes every managed server", {}, true, {"mine"}, "mine"},
        {"same host and user keep the selection",
         {remote, fresh},
         true,
         {"remote one", "fresh", "mine"},
         "mine"},
        {"a remote entry wins over the user's own",
         {remoteMine},
         true,
         {"remote mine"},
         "remote mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows and the preferences file are cleared, so the launch below writes builtIn1 and mine
        // afresh for every case.
        test.reopen();
        test.pool().write([](Connection& db) { deleteAll<DBServer>(db); });
        QFile::remove(preferencesFile);
        const auto store = launch({builtIn1, mine});
        store->setSelectedServerID(mine.id);
        store->applyRemoteServers(c.remote, c.hasServerList);
        EXPECT_EQ(names(*store), c.names);
        ASSERT_TRUE(store->selectedServer());
        EXPECT_EQ(store->selectedServer()->name, c.selectedName);
        EXPECT_EQ(rows().size(), c.names.size());
    }
}

// A remote entry with a new id but the selected entry's host and user takes over the selection,
// and its id is written to the preferences. The whole replacement emits a single serversChanged.
TEST_F(Settings, TheSelectionFollowsItsHostAndUserToTheRemoteEntry) {
    const auto store = launch();
    QSignalSpy servers(store.get(), &SettingsStore::serversChanged);
    const ServerConfig renamed{QUuid::createUuid(), "renamed", builtIn2.host, builtIn2.username,
                               "new pass",          true,      true};
    store->setSelectedServerID(builtIn2.id);
    store->applyRemoteServers({builtIn1, renamed}, true);
    EXPECT_EQ(store->selectedServerID(), renamed.id);
    EXPECT_EQ(servers.count(), 1);
    EXPECT_EQ(preferences()->value(SettingsStore::selectedKey).toString(), uuidText(renamed.id));

    // With the selected entry gone and no twin, the first entry is selected.
    store->applyRemoteServers({entry("x", "http://x.example", "x", true)}, true);
    EXPECT_EQ(store->selectedServer()->name, "x");
    // With nothing left, a fresh id that names no entry.
    store->applyRemoteServers({}, true);
    EXPECT_FALSE(store->selectedServer());
}

// A catalogue saved for builtIn2 must be deleted when builtIn2 is dropped. The sleep lets a row
// created later get a strictly greater creation time than builtIn1's.
TEST_F(Settings, ADroppedServerLosesItsCatalogueAndKeptRowsKeepTheirCreationTime) {
    const auto store = launch();
    LocalStore local(*test.database);
    CatalogSnapshot snapshot;
    Movie movie;
    movie.id = 1;
    movie.name = "One";
    movie.searchKey = "one";
    snapshot.movies = {movie};
    QCoro::waitFor(local.saveCatalog(snapshot, builtIn2.id));
    const QDateTime created = rows()[0].createdAt;
    QThread::msleep(5);

    store->applyRemoteServers({builtIn1}, true);
    EXPECT_FALSE(QCoro::waitFor(local.loadCatalog(builtIn2.id)).hasContent());
    // Putting a new entry before builtIn1 moves it to sortIndex 1, but its original createdAt is
    // kept.
    store->applyRemoteServers({entry("new", "http://new.example", "n", true), builtIn1}, true);
    const QList<DBServer> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].id, uuidText(builtIn1.id));
    EXPECT_EQ(stored[1].sortIndex, 1);
    EXPECT_EQ(stored[1].createdAt, created);
    EXPECT_GT(stored[0].createdAt, created);
}

TEST_F(Settings, ARefusedListWriteKeepsTheListInMemoryAndIsLoggedOnce) {
    // The trigger aborts every insert into the server table, so the first launch cannot write the
    // built-ins.
    test.pool().write([](Connection& db) {
        db.exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "server"
                   BEGIN SELECT RAISE(ABORT, 'refused by the test'); END)");
    });
    const test::LogCapture log;
    const auto store = launch();
    EXPECT_EQ(store->servers(), (QList<ServerConfig>{builtIn1, builtIn2}));
    // Exactly one line is logged, carrying the database's own message.
    EXPECT_EQ(log.lines(), QStringList{"[Kavo] server list write failed: refused by the test"});
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(Settings, AnUnreadableListGivesTheBuiltInServersAndIsLogged) {
    // Renaming the table makes the read fail, and the following write of the built-ins fails too.
    test.pool().write(
        [](Connection& db) { db.exec(R"(ALTER TABLE "server" RENAME TO "broken")"); });
    const test::LogCapture log;
    const auto store = launch();
    EXPECT_EQ(store->servers(), (QList<ServerConfig>{builtIn1, builtIn2}));
    // Nor can the built-in servers be written: each failure is logged once.
    ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines()[0].startsWith("[Kavo] server list read failed: "));
    EXPECT_TRUE(log.lines()[1].startsWith("[Kavo] server list write failed: "));
}

} // namespace
} // namespace kavo
