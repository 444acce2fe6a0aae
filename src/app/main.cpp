#include "LaunchOptions.h"
#include "Screenshot.h"
#include "StartupProbe.h"
#include "WindowMemory.h"
#include "desktop/MediaControls.h"
#include "desktop/ScreenAwake.h"
#include "epg/LibraryGuideLink.h"
#include "epg/ProgrammeGuide.h"
#include "library/LibraryViewModel.h"
#include "library/qml/CoreSingletons.h"
#include "library/qml/GuideElements.h"
#include "model/AppInfo.h"
#include "persistence/AppDatabase.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"
#include "ui/PlayerPresenter.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_AppPlugin)

using namespace kavo;

int main(int argc, char** argv) {
    // Asked from a terminal, a package check or a session without a display.
    if (app::wantsVersion(argc, argv)) {
        std::printf("Kavo %s\n", applicationVersion);
        return 0;
    }
    // A screenshot needs no display: without one chosen, it is drawn offscreen in software.
    if (app::wantsScreenshot(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
    }
    const QStringList arguments = app::commandLine(argc, argv);
    std::vector<char*> qtArgv = app::argumentsForQt(argc, argv);
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);
    QGuiApplication application(qtArgc, qtArgv.data());
    // The name the desktop and screen readers know the application by.
    QGuiApplication::setApplicationName(QStringLiteral("Kavo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kavo"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(applicationVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(bundleIdentifier));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Kavo/UI/Style/KavoLogo.svg")));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic")));

    const app::ParsedLaunch launch = app::parseLaunchOptions(arguments);
    if (!launch.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(launch.error));
        return launch.error.startsWith(QStringLiteral("Usage")) ? 0 : 64;
    }
    const app::LaunchOptions& options = launch.options;
    if (options.showVersion) {
        std::printf("Kavo %s\n", applicationVersion);
        return 0;
    }

    LibraryViewModel library(SettingsStore::shared(), LocalStore::shared());
    qml::LibraryViewModelForeign::setInstance(&library);
    // The guide of the library's server: the stored one at once, refreshed in the background
    // once the catalogue is on screen and whenever it is older than twelve hours.
    ProgrammeGuide guide(AppDatabase::shared().dbWriter());
    followLibrary(guide, library);
    qml::ProgrammeGuideForeign::setInstance(&guide);

    const app::WindowMemory memory = app::WindowMemory::load();
    const QSize size = options.windowSize.isValid() ? options.windowSize : memory.size;
    QQmlApplicationEngine engine;
    // The modules are compiled in; Qt 6.4 does not look for them in the resources by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("initialTab"), options.tab},
        {QStringLiteral("forcedAppearance"), options.theme == u"dark"    ? 2
                                             : options.theme == u"light" ? 1
                                                                         : -1},
    });
    // The catalogue's read runs on the database's threads while the interface loads here; the
    // window's start task joins it.
    library.requestStart();
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kavo/App/qml/RootView.qml")));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "kavo: the interface could not be loaded\n");
        return 1;
    }

    auto* presenter = window->property("presenter").value<ui::PlayerPresenter*>();
    // The desktop's media controls and the screen kept awake follow the player.
    std::unique_ptr<desktop::MediaControls> mediaControls;
    std::unique_ptr<desktop::ScreenAwake> screenAwake;
    if (presenter) {
        mediaControls = std::make_unique<desktop::MediaControls>(*presenter);
        QObject::connect(mediaControls.get(), &desktop::MediaControls::raiseRequested, window,
                         [window] {
                             window->show();
                             window->raise();
                             window->requestActivate();
                         });
        QObject::connect(mediaControls.get(), &desktop::MediaControls::quitRequested, &application,
                         &QGuiApplication::quit, Qt::QueuedConnection);
        screenAwake = std::make_unique<desktop::ScreenAwake>(*presenter);
    }

    if (!options.playURL.isEmpty() && presenter) {
        const ContentKind kind = contentKindFromRaw(options.playKind).value_or(ContentKind::movie);
        presenter->present(options.playTitle, options.playURL, kind, options.playContentID);
    }

    std::unique_ptr<app::Screenshot> screenshot;
    std::unique_ptr<app::StartupProbe> probe;
    if (app::StartupProbe::isRequested()) {
        window->show();
        probe = std::make_unique<app::StartupProbe>(*window);
    } else if (!options.screenshotFile.isEmpty()) {
        window->show();
        screenshot =
            std::make_unique<app::Screenshot>(*window, options.screenshotFile, options.settleMs);
    } else {
        if (memory.maximized && !options.windowSize.isValid())
            window->showMaximized();
        else
            window->show();
        QObject::connect(&application, &QGuiApplication::aboutToQuit,
                         [window] { app::WindowMemory::save(*window); });
    }
    const int status = QGuiApplication::exec();
    // Work still running on the thread pool (decoding a download, building an index, reading
    // or saving through the database) finishes before the database closes with the process:
    // closing it under a running statement would fail.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
