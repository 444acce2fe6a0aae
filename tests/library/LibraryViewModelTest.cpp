// The load pipeline against real panels over loopback and a real database file.

#include "library/LibraryViewModel.h"

#include "LogCapture.h"
#include "PanelProcess.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "model/StableServerID.h"
#include "settings/AppControl.h"

#include <QAbstractItemModelTester>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::PanelProcess;

// Port 0 lets the system pick a free port. The probe closes when it leaves scope, so a panel
// started later can listen there.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The id is built from the host and "|demo", the same host|username form the built-in servers use.
// The credentials are demo/demo and both flags are set.
ServerConfig serverAt(const QString& name, const QUrl& url) {
    const QString host = url.toString();
    return {stableServerID(host + "|demo"), name, host, "demo", "demo", true, true};
}

// Phases are compared as text, so a mismatch prints the kind as an integer, the progress and the
// message.
std::string describe(const LoadPhase& phase) {
    return std::to_string(int(phase.kind)) + " " + std::to_string(phase.progress) + " " +
           phase.message.toStdString();
}

// This is the full sequence of a visible download: five loading steps with progress rising from
// 0.05 to 0.85, then ready.
const QList<LoadPhase> visibleDownload{
    LoadPhase::loading(0.05, "جارٍ تسجيل الدخول…"),     LoadPhase::loading(0.15, "جلب التصنيفات…"),
    LoadPhase::loading(0.35, "جلب القنوات المباشرة…"), LoadPhase::loading(0.6, "جلب الأفلام…"),
    LoadPhase::loading(0.85, "جلب المسلسلات…"),        LoadPhase::ready()};

// Every launch in one test shares `test`, so its database and its prefs.ini file carry over from
// one launch to the next.
class Library : public ::testing::Test {
protected:
    // The settings, store and library of one launch, with `servers` as the built-in list.
    struct Launch {
        // Members are destroyed in reverse order, so the library goes before the store and the
        // settings it was built from.
        std::unique_ptr<SettingsStore> settings;
        std::unique_ptr<LocalStore> store;
        std::unique_ptr<LibraryViewModel> library;
        // This holds every phase the library reported, in order, appended by the connection made
        // in launch().
        QList<LoadPhase> phases;

        // Blocks until the task finishes, running Qt events meanwhile.
        void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }
        // Returns at once when no refresh is running. Otherwise it waits on refreshingChanged
        // until isRefreshing() reads false.
        void waitForQuietRefresh() {
            QCoro::waitFor([this]() -> QCoro::Task<> {
                while (library->isRefreshing())
                    co_await qCoro(library.get(), &LibraryViewModel::refreshingChanged);
            }());
        }
        // Reads back what the store saved for that server, which lets a test check what was
        // cached.
        CatalogSnapshot cache(const QUuid& server) {
            return QCoro::waitFor(store->loadCatalog(server));
        }
    };

    std::unique_ptr<Launch> launch(const QList<ServerConfig>& servers) {
        test.reopen();
        auto l = std::make_unique<Launch>();
        l->settings = std::make_unique<SettingsStore>(
            *test.database,
            std::make_unique<QSettings>(test.directory.filePath("prefs.ini"), QSettings::IniFormat),
            servers);
        l->store = std::make_unique<LocalStore>(*test.database);
        l->library = std::make_unique<LibraryViewModel>(*l->settings, *l->store);
        // The library is the context object, so the connection ends with it. The raw Launch
        // pointer outlives the library because the library is a member of that Launch.
        QObject::connect(l->library.get(), &LibraryViewModel::phaseChanged, l->library.get(),
                         [raw = l.get()] { raw->phases.append(raw->library->phase()); });
        return l;
    }

    // Whole sequences are compared, so an extra phase or a missing one fails as surely as a wrong
    // one.
    static void expectPhases(const QList<LoadPhase>& seen, const QList<LoadPhase>& expected) {
        std::vector<std::string> a, b;
        for (const LoadPhase& p : seen)
            a.push_back(describe(p));
        for (const LoadPhase& p : expected)
            b.push_back(describe(p));
        EXPECT_EQ(a, b);
    }

    test::TestDatabase test;
};

TEST_F(Library, TheFirstLaunchDownloadsWithEveryPhaseAndCachesTheCatalogue) {
    const PanelProcess panel({"--live", "13", "--movies", "20", "--series", "6"});
    const ServerConfig server = serverAt("A", panel.url());
    auto l = launch({server});
    QAbstractItemModelTester movieModelTester(l->library->movieModel());
    l->run(l->library->startIfNeeded());

    expectPhases(l->phases, visibleDownload);
    EXPECT_FALSE(l->library->usingCachedData());
    EXPECT_FALSE(l->library->isRefreshing());
    EXPECT_EQ(l->library->liveChannels()->size(), 13);
    // There are fewer featured channels than live channels here: 12 out of 13.
    EXPECT_EQ(l->library->featuredChannels()->size(), 12);
    EXPECT_EQ(l->library->movieModel()->count(), 20);
    // The first user role of the movie model is named "name".
    EXPECT_EQ(l->library->movieModel()->roleNames().value(Qt::UserRole + 1), "name");
    ASSERT_TRUE(l->library->account());
    EXPECT_EQ(l->library->account()->status, "Active");
    const Movie first = l->library->movies()->first();
    EXPECT_EQ(l->library->movie(first.id), first);
    // An unknown id such as -1 finds no movie.
    EXPECT_FALSE(l->library->movie(-1));
    EXPECT_EQ(l->library->movieCatName().value(*first.categoryID).isEmpty(), false);

    const CatalogSnapshot cached = l->cache(server.id);
    EXPECT_EQ(cached.movies, *l->library->movies());
    EXPECT_EQ(cached.liveCategories, *l->library->liveCategories());

    // Started once, it stays as it is.
    l->phases.clear();
    // A second start after success reports no phase at all.
    l->run(l->library->startIfNeeded());
    EXPECT_TRUE(l->phases.isEmpty());
}

TEST_F(Library, ASecondStartJoinsTheOneUnderWay) {
    const PanelProcess panel({"--movies", "9"});
    // The fault option applies only to the movie list request, which holds the download at its
    // movie step long enough to start again.
    const ServerConfig server = serverAt("A", panel.faultURL("delay=1000,only=get_vod_streams"));
    auto l = launch({server});
    LibraryViewModel& library = *l->library;

    QCoro::waitFor([&]() -> QCoro::Task<> {
        auto first = library.startIfNeeded();
        while (library.phase() != LoadPhase::loading(0.6, "جلب الأفلام…"))
            co_await qCoro(&library, &LibraryViewModel::phaseChanged);
        // Begun again, the download would show its progress from the login again.
        co_await library.startIfNeeded();
        // The joined start returns only once the first download is ready; it does not begin a
        // second one.
        EXPECT_EQ(library.phase(), LoadPhase::ready());
        co_await std::move(first);
    }());

    // Exactly one download's worth of phases was seen.
    expectPhases(l->phases, visibleDownload);
    EXPECT_EQ(library.movies()->size(), 9);
}

TEST_F(Library, TheNextLaunchShowsTheCacheAtOnceAndRefreshesItQuietly) {
    // A fixed port keeps both panels at the same URL, so the server id and its cache match across
    // launches.
    const QString port = QString::number(freePort());
    const QUrl url("http://127.0.0.1:" + port);
    const ServerConfig server = serverAt("A", url);
    {
        const PanelProcess before({"--port", port, "--movies", "10"});
        auto first = launch({server});
        first->run(first->library->startIfNeeded());
        ASSERT_EQ(first->library->movies()->size(), 10);
    }
    const PanelProcess after({"--port", port, "--movies", "14"});
    auto l = launch({server});
    l->run(l->library->startIfNeeded());
    // The cache is shown at once, so ready is the only phase.
    expectPhases(l->phases, {LoadPhase::ready()});
    EXPECT_EQ(l->library->movies()->size(), 10);
    // After the start returns, the quiet refresh is still running against the panel that now has
    // 14 movies.
    EXPECT_TRUE(l->library->isRefreshing());

    l->waitForQuietRefresh();
    // The refresh brought in new data without reporting any further phase.
    expectPhases(l->phases, {LoadPhase::ready()});
    EXPECT_EQ(l->library->movies()->size(), 14);
    EXPECT_FALSE(l->library->usingCachedData());
    EXPECT_EQ(l->cache(server.id).movies.size(), 14);
}

TEST_F(Library, WithoutThePanelTheCacheStandsIn) {
    const QString port = QString::number(freePort());
    const QUrl url("http://127.0.0.1:" + port);
    const ServerConfig server = serverAt("A", url);
    {
        const PanelProcess panel({"--port", port, "--movies", "10"});
        auto first = launch({server});
        first->run(first->library->startIfNeeded());
    }

    // A quiet refresh that fails changes nothing and marks nothing.
    auto l = launch({server});
    l->run(l->library->startIfNeeded());
    l->waitForQuietRefresh();
    expectPhases(l->phases, {LoadPhase::ready()});
    // A quiet failure leaves the cached flag unset.
    EXPECT_FALSE(l->library->usingCachedData());
    EXPECT_EQ(l->library->movies()->size(), 10);

    // A visible download that fails shows the cache, marked.
    l->phases.clear();
    // retry() makes the download visible. It fails after the login step and falls back to the
    // cache.
    l->run(l->library->retry());
    expectPhases(l->phases, {LoadPhase::loading(0.05, "جارٍ تسجيل الدخول…"), LoadPhase::ready()});
    EXPECT_TRUE(l->library->usingCachedData());
    EXPECT_EQ(l->library->movies()->size(), 10);
}

TEST_F(Library, WithoutThePanelOrACacheTheErrorIsShown) {
    // Nothing listens on this freshly freed port, so the connection fails.
    const ServerConfig server =
        serverAt("A", QUrl("http://127.0.0.1:" + QString::number(freePort())));
    auto l = launch({server});
    l->run(l->library->startIfNeeded());
    ASSERT_EQ(l->library->phase().kind, LoadPhase::Kind::failed);
    // The failure message begins with a fixed prefix; the streamed message shows the full text if
    // it does not.
    EXPECT_TRUE(l->library->phase().message.startsWith("تعذّر الاتصال بالسيرفر: "))
        << l->library->phase().message.toStdString();
    EXPECT_FALSE(l->library->usingCachedData());
}

TEST_F(Library, CategoriesAloneAreNoCache) {
    const PanelProcess panel({"--movies", "5"});
    const ServerConfig server = serverAt("A", panel.url());
    auto l = launch({server});
    // A snapshot holding only a live category is stored before the start, and the full visible
    // download still runs.
    CatalogSnapshot categoriesOnly;
    categoriesOnly.liveCategories = {{"1", "News"}};
    QCoro::waitFor(l->store->saveCatalog(categoriesOnly, server.id));
    l->run(l->library->startIfNeeded());
    expectPhases(l->phases, visibleDownload);
}

TEST_F(Library, ARepeatedItemIsShownAndCachedOnce) {
    const PanelProcess panel({"--live", "8"});
    // The fault option alters only the live-stream answer. Both what is shown and what is cached
    // stay at 8 channels.
    QUrl url = panel.faultURL("body=repeated,only=get_live_streams");
    const ServerConfig server = serverAt("A", url);
    auto l = launch({server});
    l->run(l->library->startIfNeeded());
    EXPECT_EQ(l->library->liveChannels()->size(), 8);
    EXPECT_EQ(l->cache(server.id).liveChannels.size(), 8);
}

TEST_F(Library, AFailedCategoryListIsEmptyAndTheLoadGoesOn) {
    const PanelProcess panel({"--movies", "7"});
    // The movie category request answers with status 500, while the other requests are served
    // normally.
    const ServerConfig server = serverAt("A", panel.faultURL("status=500,only=get_vod_categories"));
    auto l = launch({server});
    l->run(l->library->startIfNeeded());
    EXPECT_EQ(l->library->phase(), LoadPhase::ready());
    EXPECT_EQ(l->library->movies()->size(), 7);
    EXPECT_TRUE(l->library->movieCategories()->isEmpty());
    EXPECT_FALSE(l->library->liveCategories()->isEmpty());
    EXPECT_TRUE(l->cache(server.id).movieCategories.isEmpty());
}

TEST_F(Library, FollowingTheSelection) {
    const PanelProcess panel({"--movies", "3"});
    const ServerConfig server = serverAt("A", panel.url());
    auto l = launch({server});
    l->run(l->library->startIfNeeded());
    l->phases.clear();
    // Syncing when the selection has not changed reports no phase.
    l->run(l->library->syncSelectedServer());
    EXPECT_TRUE(l->phases.isEmpty());

    // The operator removes every server: nothing left to show.
    l->settings->applyRemoteServers({}, true);
    l->run(l->library->syncSelectedServer());
    EXPECT_EQ(l->library->phase(), LoadPhase::failed("لا توجد خوادم متاحة حالياً."));
    EXPECT_TRUE(l->library->movies()->isEmpty());
    EXPECT_FALSE(l->library->account());
    EXPECT_FALSE(l->library->currentServerID());

    // A launch with no built-in servers fails with the same message.
    auto none = launch({});
    none->run(none->library->startIfNeeded());
    EXPECT_EQ(none->library->phase(), LoadPhase::failed("لا توجد خوادم متاحة حالياً."));
}

TEST_F(Library, ADownloadOvertakenByAServerSwitchShowsAndStoresNothing) {
    const PanelProcess slow({"--movies", "11"});
    const PanelProcess other({"--movies", "4"});
    // The delay holds server A's download at its movie step while the test switches to B.
    const ServerConfig a = serverAt("A", slow.faultURL("delay=1500,only=get_vod_streams"));
    const ServerConfig b = serverAt("B", other.url());
    auto l = launch({a, b});
    LibraryViewModel& library = *l->library;

    QCoro::waitFor([&]() -> QCoro::Task<> {
        auto download = library.retry();
        while (library.phase() != LoadPhase::loading(0.6, "جلب الأفلام…"))
            co_await qCoro(&library, &LibraryViewModel::phaseChanged);
        co_await library.switchServer(b);
        // The switch has finished, so B's 4 movies are shown already.
        EXPECT_EQ(library.movies()->size(), 4);
        // The overtaken download then finishes, and the assertions below show that its result
        // replaced nothing.
        co_await std::move(download);
    }());

    EXPECT_EQ(library.phase(), LoadPhase::ready());
    EXPECT_EQ(library.movies()->size(), 4);
    EXPECT_EQ(*library.currentServerID(), b.id);
    EXPECT_EQ(l->settings->selectedServerID(), b.id);
    // Nothing from A was stored, even though its download ran.
    EXPECT_FALSE(l->cache(a.id).hasContent());
    EXPECT_EQ(l->cache(b.id).movies.size(), 4);
}

TEST_F(Library, FavouritesFollowTheItemAcrossServers) {
    // Different seeds give the two panels separate catalogues; the chosen id is then looked for in
    // B's catalogue.
    const PanelProcess one({"--movies", "5", "--seed", "1"});
    const PanelProcess two({"--movies", "5", "--seed", "2"});
    const ServerConfig a = serverAt("A", one.url());
    const ServerConfig b = serverAt("B", two.url());
    auto l = launch({a, b});
    l->run(l->library->startIfNeeded());
    const Movie chosen = l->library->movies()->at(2);
    // Favourites are keyed by content kind and id only, with no server, which is why the item is
    // found again on B.
    l->store->toggleFavorite(ContentKind::movie, chosen.id);
    EXPECT_EQ(l->library->favoriteMovies(), QList<Movie>{chosen});
    EXPECT_TRUE(l->library->favoriteChannels().isEmpty());

    l->run(l->library->switchServer(b));
    const QList<Movie> favourites = l->library->favoriteMovies();
    ASSERT_EQ(favourites.size(), 1);
    EXPECT_EQ(favourites[0].id, chosen.id);
}

TEST_F(Library, TheOperatorsServerListTakesOverAndTheLibraryFollows) {
    const PanelProcess builtIn({"--movies", "6"});
    const PanelProcess managed({"--movies", "9"});
    const QString remoteHost = managed.url().toString();
    // The operator panel serves a configuration naming the managed panel's host, with demo
    // credentials.
    const PanelProcess operatorPanel(
        {"--config-json", R"({"servers":[{"host":")" + remoteHost +
                              R"(","username":"demo","password":"demo","name":"المشغل"}]})"});
    const ServerConfig first = serverAt("A", builtIn.url());
    auto l = launch({first});
    l->run(l->library->startIfNeeded());
    ASSERT_EQ(l->library->movies()->size(), 6);

    // The callback passes each fetched server list into the settings, as an operator update would.
    AppControl control(
        [&](const QList<ServerConfig>& servers, bool hasServerList) {
            l->settings->applyRemoteServers(servers, hasServerList);
        },
        AppControl::fetchingFrom({QUrl(operatorPanel.url().toString() + "/index.php"), {}}));
    QCoro::waitFor(control.refresh());
    ASSERT_TRUE(control.config());
    ASSERT_EQ(l->settings->servers().size(), 1);
    EXPECT_EQ(l->settings->servers()[0].name, "المشغل");
    // The selected id is the host|username id, matching what serverAt would compute for the
    // managed panel.
    EXPECT_EQ(l->settings->selectedServerID(), stableServerID(remoteHost + "|demo"));

    // The library loads from the newly selected server.
    l->run(l->library->syncSelectedServer());
    EXPECT_EQ(l->library->phase(), LoadPhase::ready());
    EXPECT_EQ(l->library->movies()->size(), 9);
    // The built-in server went, and its cached catalogue with it.
    EXPECT_FALSE(l->cache(first.id).hasContent());
}

} // namespace
} // namespace kavo
