// Kavo against two panels that misbehave on purpose (kavo-panel --chaos), cycle after cycle for a
// bounded time under the sanitizers: a launch that shows the cache and refreshes it quietly, a
// visible download interrupted by a switch to the other server, and the remote-control loop
// (whose endpoint misbehaves too). After every cycle nothing has crashed, the live heap has not
// grown, and the database passes its integrity check, holds for each server either nothing or
// that server's whole catalogue, and still holds the favourites and history it had. Leaks show
// when the process ends. KAVO_SOAK_SECONDS sets the time (120 s unless told).

#include "PanelProcess.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "library/LibraryViewModel.h"
#include "model/StableServerID.h"
#include "persistence/DatabaseRecords.h"
#include "settings/AppControl.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <iostream>
#include <malloc.h>
#include <map>
#include <sqlite3.h>

#ifdef __SANITIZE_ADDRESS__
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kavo {
namespace {

using namespace std::chrono_literals;
using test::PanelProcess;

// Bytes the program holds on the heap now, whatever the allocator keeps aside.
qint64 liveHeapBytes() {
#ifdef __SANITIZE_ADDRESS__
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

int soakSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KAVO_SOAK_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 120;
}

// The favourites and history rows as text, each field written out.
QStringList remembered(db::DatabasePool& pool) {
    return pool.read([](db::Connection& db) {
        QStringList rows;
        for (const db::DBFavorite& row : db::fetchAll<db::DBFavorite>(db))
            rows.append(QStringLiteral("favorite %1:%2 %3")
                            .arg(row.kind)
                            .arg(row.contentID)
                            .arg(row.createdAt.toString(Qt::ISODateWithMs)));
        for (const db::DBWatchEntry& row : db::fetchAll<db::DBWatchEntry>(db))
            rows.append(QStringLiteral("watched %1 %2 %3 %4 %5 %6")
                            .arg(row.id, row.kind)
                            .arg(row.contentID)
                            .arg(row.watchCount)
                            .arg(row.lastWatchedAt, 0, 'g', 17)
                            .arg(row.resumeFraction, 0, 'g', 17));
        return rows;
    });
}

ServerConfig serverAt(const QString& name, quint16 port) {
    const QString host = "http://127.0.0.1:" + QString::number(port);
    return {stableServerID(host + "|demo"), name, host, "demo", "demo", true, true};
}

// The whole catalogue of a panel, through the door chaos leaves alone (/fault/delay=0).
CatalogSnapshot referenceCatalogue(const PanelProcess& panel) {
    const XtreamAPI api(AppConfig::fromServer(
        {QUuid(), "R", panel.faultURL("delay=0").toString(), "demo", "demo", false, false}));
    CatalogSnapshot snapshot;
    const auto take = [](auto result) {
        using Value = typename decltype(result)::value_type;
        EXPECT_TRUE(result) << (result ? std::string()
                                       : result.error().description().toStdString());
        return result ? *std::move(result) : Value{};
    };
    snapshot.account = take(QCoro::waitFor(api.login()));
    snapshot.liveCategories =
        take(QCoro::waitFor(api.fetch<Category>(XtreamAction::liveCategories)));
    snapshot.movieCategories =
        take(QCoro::waitFor(api.fetch<Category>(XtreamAction::movieCategories)));
    snapshot.seriesCategories =
        take(QCoro::waitFor(api.fetch<Category>(XtreamAction::seriesCategories)));
    snapshot.liveChannels = take(QCoro::waitFor(api.fetch<LiveChannel>(XtreamAction::liveStreams)));
    snapshot.movies = take(QCoro::waitFor(api.fetch<Movie>(XtreamAction::movieStreams)));
    snapshot.seriesList = take(QCoro::waitFor(api.fetch<Series>(XtreamAction::series)));
    return snapshot;
}

class ChaosSoak : public ::testing::Test {
protected:
    struct Server {
        ServerConfig config;
        CatalogSnapshot reference;
    };

    // One cycle: a launch, a visible download cut short by a switch, the remote-control loop,
    // and the quiet refreshes it all started, each awaited before the library goes.
    QCoro::Task<> cycle(int number) {
        LibraryViewModel library(*settings, *store);
        QObject::connect(&library, &LibraryViewModel::phaseChanged, &library, [this, &library] {
            if (library.phase().kind == LoadPhase::Kind::failed)
                ++failures[library.phase().message];
            else if (library.phase().kind == LoadPhase::Kind::ready)
                ++(library.usingCachedData() ? offlineShows : readyShows);
        });
        co_await library.startIfNeeded();
        auto download = library.retry();
        co_await QCoro::sleepFor(std::chrono::milliseconds(random.bounded(800)));
        const QUuid selected = settings->selectedServerID();
        co_await library.switchServer(servers[servers[0].config.id == selected ? 1 : 0].config);
        co_await std::move(download);
        if (number % 2 == 0)
            co_await library.retry();
        co_await control->refresh();
        co_await library.syncSelectedServer();
        while (library.isRefreshing())
            co_await qCoro(&library, &LibraryViewModel::refreshingChanged);
    }

    void expectDatabaseAsPromised(int cycle) {
        const QString verdict = test.pool().read([](db::Connection& db) {
            db::Statement check(db, "PRAGMA integrity_check");
            QString text;
            if (check.step())
                db::RowReader(check.handle())(text);
            return text;
        });
        EXPECT_EQ(verdict, "ok") << "cycle " << cycle;
        for (const Server& server : servers) {
            const CatalogSnapshot cached = QCoro::waitFor(store->loadCatalog(server.config.id));
            if (!cached.hasContent())
                continue;
            ++cachedCatalogues;
            const CatalogSnapshot& whole = server.reference;
            EXPECT_EQ(cached.liveChannels, whole.liveChannels) << "cycle " << cycle;
            EXPECT_EQ(cached.movies, whole.movies) << "cycle " << cycle;
            EXPECT_EQ(cached.seriesList, whole.seriesList) << "cycle " << cycle;
            // A category list that failed counts as empty, by design.
            for (const auto& [mine, theirs] :
                 {std::pair{&cached.liveCategories, &whole.liveCategories},
                  std::pair{&cached.movieCategories, &whole.movieCategories},
                  std::pair{&cached.seriesCategories, &whole.seriesCategories}})
                EXPECT_TRUE(mine->isEmpty() || *mine == *theirs) << "cycle " << cycle;
            EXPECT_TRUE(cached.account) << "cycle " << cycle;
        }
        EXPECT_EQ(remembered(test.pool()), rememberedAtStart) << "cycle " << cycle;
    }

    test::TestDatabase test;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<AppControl> control;
    QList<Server> servers;
    QStringList rememberedAtStart;
    int cachedCatalogues = 0;
    int readyShows = 0;
    int offlineShows = 0;
    std::map<QString, int> failures;
    QRandomGenerator random{20240611};
};

TEST_F(ChaosSoak, NoCrashNoLeakNoGrowthAndTheDatabaseKeepsItsPromises) {
    const quint16 portA = freePort();
    const quint16 portB = freePort();
    const ServerConfig a = serverAt("A", portA);
    const ServerConfig b = serverAt("B", portB);
    const QString remoteServers =
        QStringLiteral(R"({"servers":[)"
                       R"({"host":"%1","user":"demo","pass":"demo","name":"A"},)"
                       R"({"host":"%2","user":"demo","pass":"demo","name":"B"}]})")
            .arg(a.host, b.host);
    const PanelProcess panelA({"--port", QString::number(portA), "--chaos", "101", "--live", "20",
                               "--movies", "150", "--series", "15", "--config-json",
                               remoteServers});
    const PanelProcess panelB({"--port", QString::number(portB), "--chaos", "202", "--seed", "2",
                               "--live", "35", "--movies", "90", "--series", "25"});
    ASSERT_TRUE(panelA.isRunning() && panelB.isRunning());
    servers = {{a, referenceCatalogue(panelA)}, {b, referenceCatalogue(panelB)}};
    ASSERT_NE(servers[0].reference.movies, servers[1].reference.movies);

    settings = std::make_unique<SettingsStore>(
        *test.database,
        std::make_unique<QSettings>(test.directory.filePath("prefs.ini"), QSettings::IniFormat),
        QList<ServerConfig>{a, b});
    store = std::make_unique<LocalStore>(*test.database);
    QUrl configURL = panelA.url();
    configURL.setPath("/index.php");
    control = std::make_unique<AppControl>(
        [this](const QList<ServerConfig>& list, bool hasList) {
            settings->applyRemoteServers(list, hasList);
        },
        AppControl::fetchingFrom({configURL, QByteArray(32, '\0')}));
    store->toggleFavorite(ContentKind::movie, servers[0].reference.movies.first().id);
    store->markWatched(ContentKind::live, servers[1].reference.liveChannels.first().id);
    store->setResume(ContentKind::movie, 7, 0.5);
    rememberedAtStart = remembered(test.pool());
    ASSERT_EQ(rememberedAtStart.size(), 3);

    QList<qint64> heap;
    QList<qint64> sqliteHeap;
    QElapsedTimer clock;
    clock.start();
    for (int number = 0; clock.elapsed() < soakSeconds() * 1000 || number < 6; ++number) {
        QCoro::waitFor(cycle(number));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        heap.append(liveHeapBytes());
        sqliteHeap.append(sqlite3_memory_used());
        expectDatabaseAsPromised(number);
        if (HasFailure())
            break;
    }
    ASSERT_GE(heap.size(), 6);
    // The panels let some downloads through, so the promise about catalogues was put to work.
    EXPECT_GT(cachedCatalogues, 0);

    // SQLite's caches grow with what its connections have read, up to their limits; the rest of
    // the heap is the program's own. After the first cycles, the second half of the run holds
    // no more of it than the first.
    std::cout << "cycles " << heap.size() << "; catalogue shown " << readyShows
              << " times, the cache offline " << offlineShows << " times; "
              << (control->config() ? "a" : "no") << " remote configuration applied\n";
    for (const auto& [message, count] : failures)
        std::cout << "failed " << count << " times: " << message.toStdString() << '\n';
    std::cout << "live heap in KB after each cycle, SQLite's caches apart:";
    QList<qint64> own;
    for (qsizetype i = 0; i < heap.size(); ++i) {
        own.append(heap[i] - sqliteHeap[i]);
        std::cout << ' ' << own.last() / 1000 << '+' << sqliteHeap[i] / 1000;
    }
    std::cout << std::endl;
    const qsizetype warm = 3;
    const qsizetype middle = warm + (own.size() - warm) / 2;
    const auto peak = [](const QList<qint64>& values, qsizetype from, qsizetype to) {
        return *std::max_element(values.begin() + from, values.begin() + to);
    };
    EXPECT_LE(peak(own, middle, own.size()), peak(own, warm, middle) + 256'000);
    EXPECT_LE(peak(heap, middle, heap.size()), peak(heap, warm, middle) + 1'000'000);
    EXPECT_TRUE(control->config());
    EXPECT_GT(readyShows, 0);
    EXPECT_GT(offlineShows + int(failures.size()), 0);
}

} // namespace
} // namespace kavo
