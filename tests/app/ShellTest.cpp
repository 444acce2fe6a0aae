// The window against real panels: the operator's gates, the banners and starting offline,
// with the catalogue from one kavo-panel and the operator's endpoints from another.
#include "PanelProcess.h"
#include "app/RootState.h"
#include "epg/LibraryGuideLink.h"
#include "library/LibraryViewModel.h"
#include "library/qml/CoreSingletons.h"
#include "library/qml/GuideElements.h"
#include "persistence/AppDatabase.h"
#include "persistence/LocalStore.h"
#include "settings/AppControl.h"
#include "settings/RemoteConfig.h"
#include "settings/SettingsStore.h"
#include "ui/PlayerPresenter.h"

#include <QCoroTask>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <utility>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_AppPlugin)

using namespace kavo;
using namespace kavo::app;
using kavo::test::PanelProcess;

namespace {

constexpr int patience = 30'000;
const QString offlineText = QStringLiteral("وضع غير متصل — يتم عرض بيانات محفوظة");

class Shell : public testing::Test {
protected:
    void SetUp() override {
        // The shared stores stay in the home that the first test opened them in, so each test
        // needs a process of its own, as CTest runs them.
        static bool ranBefore = false;
        if (std::exchange(ranBefore, true))
            GTEST_SKIP() << "the shell's tests run one to a process (as CTest runs them)";
        configFile = home.filePath(QStringLiteral("config.json"));
        statsLog = home.filePath(QStringLiteral("stats.log"));
        setConfig(R"({"app":{"enabled":true}})");
        operatorPanel = std::make_unique<PanelProcess>(QStringList{
            QStringLiteral("--config-file"), configFile, QStringLiteral("--stats-log"), statsLog});
        ASSERT_TRUE(operatorPanel->isRunning());
        qputenv("HOME", home.path().toUtf8());
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qunsetenv(variable);
        qputenv("PEL_USERNAME", "demo");
        qputenv("PEL_PASSWORD", "demo");
        qputenv("KAVO_REMOTE_CONFIG_URL",
                (operatorPanel->url().toString() + "/index.php").toUtf8());
        qputenv("KAVO_STATS_URL", (operatorPanel->url().toString() + "/stats.php").toUtf8());
    }

    void TearDown() override { closeWindow(); }

    // The built-in server: a running catalogue panel, or an address where nothing listens.
    void startCatalogue() {
        catalogue = std::make_unique<PanelProcess>();
        ASSERT_TRUE(catalogue->isRunning());
        qputenv("PEL_HOST_URL", catalogue->url().toString().toUtf8());
    }
    void useUnreachableServer() { qputenv("PEL_HOST_URL", "http://127.0.0.1:9"); }

    void setConfig(const char* json) {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    // As at a launch: a new library model and a new window.
    QQuickWindow* launch() {
        library = std::make_unique<LibraryViewModel>(SettingsStore::shared(), LocalStore::shared());
        qml::LibraryViewModelForeign::setInstance(library.get());
        guide = std::make_unique<ProgrammeGuide>(AppDatabase::shared().dbWriter());
        followLibrary(*guide, *library);
        qml::ProgrammeGuideForeign::setInstance(guide.get());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kavo/App/qml/RootView.qml")));
        window = engine->rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (window)
            window->show();
        return window;
    }

    void closeWindow() {
        engine.reset();
        window = nullptr;
        guide.reset();
        library.reset();
    }

    int shownScreen() const { return window->property("shownScreen").toInt(); }

    bool waitForScreen(RootState::Screen screen) {
        // Past the cross-fade, so that only the new screen is left.
        return QTest::qWaitFor([&] { return shownScreen() == screen; }, patience) &&
               QTest::qWaitFor([&] { return !findText(QString(), screenMarker(screen)); }, 1000);
    }

    // Any text of the window that is shown now.
    QQuickItem* findText(const QString& text, const char* type = "QQuickText") const {
        return find(window->contentItem(), [&](QQuickItem* item) {
            return item->inherits(type) && (text.isEmpty() || item->property("text") == text);
        });
    }
    // A control that screen readers know by `name`.
    QQuickItem* findControl(const QString& name) const {
        return find(window->contentItem(), [&](QQuickItem* item) {
            return item->inherits("QQuickAbstractButton") && item->property("text") == name;
        });
    }
    bool showsText(const QString& text) const { return findText(text) != nullptr; }
    // An item on show by its objectName.
    QQuickItem* findNamed(const QString& name) const {
        return find(window->contentItem(),
                    [&](QQuickItem* item) { return item->objectName() == name; });
    }

    template <typename Match>
    static QQuickItem* find(QQuickItem* item, const Match& match) {
        if (!item || !item->isVisible())
            return nullptr;
        if (match(item))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, match))
                return found;
        }
        return nullptr;
    }

    // The splash has a progress bar; once another screen shows, none is left.
    static const char* screenMarker(RootState::Screen screen) {
        return screen == RootState::Splash ? "QQuickNeverMatches" : "QQuickProgressBar";
    }

    QTemporaryDir home;
    QString configFile;
    QString statsLog;
    std::unique_ptr<PanelProcess> operatorPanel;
    std::unique_ptr<PanelProcess> catalogue;
    std::unique_ptr<LibraryViewModel> library;
    std::unique_ptr<ProgrammeGuide> guide;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(Shell, PausesWithTheDefaultTextAndForcesAnUpdateOnlyWhileEnabled) {
    startCatalogue();
    setConfig(R"({"app":{"enabled":false,"force_update":true,"latest_version":"99.0"}})");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Disabled));
    EXPECT_TRUE(showsText(AppControlConfig::defaultDisabledMessage()));
    EXPECT_FALSE(showsText(QStringLiteral("يتوفّر تحديث جديد")));

    setConfig(R"({"app":{"enabled":true,"force_update":true,"latest_version":"99.0"}})");
    AppControl::shared().requestRefresh();
    ASSERT_TRUE(waitForScreen(RootState::ForcedUpdate));
    EXPECT_TRUE(showsText(QStringLiteral("يتوفّر تحديث جديد")));
    EXPECT_TRUE(showsText(AppControlConfig::defaultUpdateMessage()));
    EXPECT_FALSE(findControl(QStringLiteral("تحديث الآن"))) << "no address, no button";

    setConfig(R"({"app":{"enabled":true,"force_update":true,"latest_version":"0.0.1"}})");
    AppControl::shared().requestRefresh();
    ASSERT_TRUE(waitForScreen(RootState::Main)) << "the installed version is current";
    EXPECT_TRUE(findControl(QStringLiteral("الرئيسية")));

    // The statistics loop reported at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile(statsLog).size() > 0; }, patience));
}

TEST_F(Shell, TheUpdateBannerHidesTheOfflineBannerUntilClosed) {
    startCatalogue();
    setConfig(
        R"({"app":{"enabled":true,"latest_version":"99.0","update_url":"https://example.com/kavo"}})");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppControl::shared().updateAvailable(); }, patience));
    EXPECT_TRUE(showsText(AppControlConfig::defaultUpdateMessage()));
    EXPECT_FALSE(showsText(offlineText));

    // The panel goes away; a visible reload falls back on the cache, marked offline.
    catalogue.reset();
    library->requestRetry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return library->usingCachedData(); }, patience));
    ASSERT_TRUE(waitForScreen(RootState::Main));
    EXPECT_TRUE(showsText(AppControlConfig::defaultUpdateMessage()));
    EXPECT_FALSE(showsText(offlineText));

    QQuickItem* close = findControl(QStringLiteral("إغلاق"));
    ASSERT_TRUE(close);
    QMetaObject::invokeMethod(close, "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsText(offlineText); }, patience));
    EXPECT_FALSE(showsText(AppControlConfig::defaultUpdateMessage()));
}

TEST_F(Shell, StartingOfflineWithACacheShowsTheTabsWithoutTheOfflineBanner) {
    startCatalogue();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    // The download is saved after it is shown.
    const QUuid server = SettingsStore::shared().selectedServerID();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QCoro::waitFor(LocalStore::shared().loadCatalog(server)).hasContent(); },
        patience));
    closeWindow();

    catalogue.reset();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    EXPECT_EQ(library->movieModel()->count(), 300);
    EXPECT_FALSE(library->usingCachedData());
    EXPECT_FALSE(showsText(offlineText));
}

TEST_F(Shell, StartingOfflineWithoutACacheEndsOnTheErrorScreen) {
    useUnreachableServer();
    ASSERT_TRUE(launch());
    EXPECT_EQ(shownScreen(), RootState::Splash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownScreen() == RootState::Failure; }, patience));
    // The splash fades out as it stood, on its last step, not on the failure's text.
    QQuickItem* splash = find(window->contentItem(), [](QQuickItem* item) {
        return QByteArray(item->metaObject()->className()).startsWith("SplashView");
    });
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->property("message").toString(), QStringLiteral("جارٍ تسجيل الدخول…"));
    EXPECT_DOUBLE_EQ(splash->property("progress").toDouble(), 0.05);
    ASSERT_TRUE(waitForScreen(RootState::Failure));
    EXPECT_TRUE(showsText(QStringLiteral("تعذّر الاتصال")));
    QQuickItem* retry = findControl(QStringLiteral("إعادة المحاولة"));
    ASSERT_TRUE(retry);
    QMetaObject::invokeMethod(retry, "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownScreen() == RootState::Splash; }, patience));
    ASSERT_TRUE(waitForScreen(RootState::Failure));
}

// A film or series chosen outside its tab (the home screen, the favourites, the history)
// opens over its tab's list: right after the start, before that tab's page was first made,
// and later, once every page has been made in the background.
TEST_F(Shell, AFilmOrSeriesChosenElsewhereOpensInItsTab) {
    startCatalogue();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    QQuickItem* tabs = findNamed(QStringLiteral("mainTabView"));
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->property("currentTab").toInt(), 0);

    const Movie film = library->movies()->at(0);
    QMetaObject::invokeMethod(tabs, "openMovie", Q_ARG(double, double(film.id)));
    EXPECT_EQ(tabs->property("currentTab").toInt(), 2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return findControl(QStringLiteral("تشغيل الآن")) != nullptr; }, patience));

    QTest::qWait(1000);
    const Series series = library->seriesList()->at(0);
    QMetaObject::invokeMethod(tabs, "openSeries", Q_ARG(double, double(series.id)));
    EXPECT_EQ(tabs->property("currentTab").toInt(), 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return findNamed(QStringLiteral("episodeRow")) ||
                   findNamed(QStringLiteral("noEpisodes")) ||
                   findNamed(QStringLiteral("episodesSpinner"));
        },
        patience));
    EXPECT_FALSE(findControl(QStringLiteral("تشغيل الآن")));
}

// The player covers the window; the screens under it are hidden from screen readers and the
// keyboard meanwhile, and come back as they were when it closes.
TEST_F(Shell, ThePlayerHidesTheScreensUnderItUntilItCloses) {
    startCatalogue();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    QQuickItem* tabs = findNamed(QStringLiteral("mainTabView"));
    ASSERT_TRUE(tabs);
    QMetaObject::invokeMethod(tabs, "openMovie",
                              Q_ARG(double, double(library->movies()->at(0).id)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return findControl(QStringLiteral("تشغيل الآن")) != nullptr; }, patience));

    QQuickItem* play = findControl(QStringLiteral("تشغيل الآن"));
    play->forceActiveFocus(Qt::TabFocusReason);
    auto* presenter = window->property("presenter").value<ui::PlayerPresenter*>();
    ASSERT_TRUE(presenter);
    ASSERT_TRUE(presenter->present(QStringLiteral("فيلم"),
                                   QUrl(QStringLiteral("http://127.0.0.1:9/movie/x.mp4")),
                                   ContentKind::movie, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findNamed(QStringLiteral("closeButton")); }));
    EXPECT_FALSE(findNamed(QStringLiteral("mainTabView")));
    EXPECT_FALSE(findControl(QStringLiteral("تشغيل الآن")));

    presenter->dismiss();
    EXPECT_FALSE(findNamed(QStringLiteral("closeButton")));
    EXPECT_EQ(findNamed(QStringLiteral("mainTabView")), tabs);
    EXPECT_EQ(tabs->property("currentTab").toInt(), 2);
    EXPECT_EQ(findControl(QStringLiteral("تشغيل الآن")), play);
    // The keyboard is given back where it was.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->activeFocusItem() == play; }, 1000));
}

// A tab chosen from the keyboard takes the keyboard along: it never stays in a page out of
// sight. Ctrl+F then puts it in the shown tab's search field.
TEST_F(Shell, ChangingTabsFromTheKeyboardTakesTheKeyboardAlong) {
    startCatalogue();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QQuickItem* filmsSearch = window->activeFocusItem();
    ASSERT_TRUE(filmsSearch && filmsSearch->inherits("QQuickTextInput"));

    QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused->inherits("QQuickTabButton"));
    EXPECT_EQ(focused->property("text").toString(), QStringLiteral("مسلسلات"));
    EXPECT_TRUE(focused->isVisible());

    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QQuickItem* seriesSearch = window->activeFocusItem();
    ASSERT_TRUE(seriesSearch && seriesSearch->inherits("QQuickTextInput"));
    EXPECT_NE(seriesSearch, filmsSearch);
    EXPECT_TRUE(seriesSearch->isVisible());
}

// The splash's bar fills from the leading edge, the right one, as far as loading has come.
TEST_F(Shell, TheSplashBarFillsFromTheRight) {
    startCatalogue();
    // Each answer late, so that the splash stays on its first step a while.
    qputenv("PEL_HOST_URL", (catalogue->url().toString() + "/fault/delay=1500").toUtf8());
    ASSERT_TRUE(launch());
    QQuickItem* bar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            bar = findText(QString(), "QQuickProgressBar");
            return bar && bar->property("position").toDouble() > 0;
        },
        patience));
    auto* track = bar->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(track && !track->childItems().isEmpty());
    QQuickItem* fill = track->childItems().first();
    const double position = bar->property("position").toDouble();
    EXPECT_LT(position, 0.5);
    EXPECT_NEAR(fill->x() + fill->width(), track->width(), 0.5);
    EXPECT_NEAR(fill->width(), position * track->width(), 0.5);
}

// A pause or a forced update hides everything, a player that is open included.
TEST_F(Shell, PausingOrAForcedUpdateClosesAnOpenPlayer) {
    startCatalogue();
    ASSERT_TRUE(launch());
    auto* presenter = window->property("presenter").value<ui::PlayerPresenter*>();
    ASSERT_TRUE(presenter);
    const struct {
        const char* config;
        RootState::Screen screen;
    } gates[] = {
        {R"({"app":{"enabled":false}})", RootState::Disabled},
        {R"({"app":{"enabled":true,"force_update":true,"latest_version":"99.0"}})",
         RootState::ForcedUpdate},
    };
    for (const auto& gate : gates) {
        setConfig(R"({"app":{"enabled":true}})");
        AppControl::shared().requestRefresh();
        ASSERT_TRUE(waitForScreen(RootState::Main)) << gate.config;
        ASSERT_TRUE(presenter->present(QStringLiteral("فيلم"),
                                       QUrl(QStringLiteral("http://127.0.0.1:9/movie/x.mp4")),
                                       ContentKind::movie, 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return findNamed(QStringLiteral("closeButton")); }));

        setConfig(gate.config);
        AppControl::shared().requestRefresh();
        ASSERT_TRUE(waitForScreen(gate.screen)) << gate.config;
        EXPECT_FALSE(presenter->isPresenting()) << gate.config;
        EXPECT_FALSE(findNamed(QStringLiteral("closeButton"))) << gate.config;
    }
}

// The guide button of a live channel's player opens the channel's guide over the player; going
// back shows the player again with its focus, and a programme chosen to play replaces the player
// and closes the guide.
TEST_F(Shell, ALiveChannelsGuideOpensOverItsPlayer) {
    startCatalogue();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitForScreen(RootState::Main));
    // Whatever the guide holds of it: the screen shows what there is.
    ASSERT_TRUE(library->liveChannels() && !library->liveChannels()->isEmpty());
    const qint64 channelID = library->liveChannels()->first().id;
    auto* presenter = window->property("presenter").value<ui::PlayerPresenter*>();
    ASSERT_TRUE(presenter);
    ASSERT_TRUE(presenter->present(QStringLiteral("قناة الدليل"), library->liveURL(channelID),
                                   ContentKind::live, channelID));

    QQuickItem* button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (button = findNamed(QStringLiteral("guideButton"))); },
                                patience));
    EXPECT_FALSE(findNamed(QStringLiteral("playerGuide")));
    QMetaObject::invokeMethod(button, "clicked");
    QQuickItem* guideView = findNamed(QStringLiteral("playerGuide"));
    ASSERT_TRUE(guideView);
    EXPECT_EQ(guideView->property("channelID").toLongLong(), channelID);
    EXPECT_EQ(guideView->property("channelName").toString(), QStringLiteral("قناة الدليل"));
    EXPECT_TRUE(guideView->hasActiveFocus());
    // The player plays on under the guide, out of reach until the guide closes.
    EXPECT_FALSE(findNamed(QStringLiteral("closeButton")));

    QMetaObject::invokeMethod(guideView, "back");
    EXPECT_FALSE(findNamed(QStringLiteral("playerGuide")));
    ASSERT_TRUE(presenter->isPresenting());
    QQuickItem* close = findNamed(QStringLiteral("closeButton"));
    ASSERT_TRUE(close);
    // The keys reach the player again: it holds the focus that its buttons sit in.
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused->isAncestorOf(close));

    QMetaObject::invokeMethod(findNamed(QStringLiteral("guideButton")), "clicked");
    ASSERT_TRUE(findNamed(QStringLiteral("playerGuide")));
    presenter->presentCatchup(QStringLiteral("قناة الدليل — برنامج"),
                              QUrl(QStringLiteral("http://127.0.0.1:9/timeshift/x.ts")), channelID);
    EXPECT_FALSE(findNamed(QStringLiteral("playerGuide")));
    EXPECT_TRUE(presenter->item()->catchup);
}

} // namespace
