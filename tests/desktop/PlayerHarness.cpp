/*
 * Puts the real player screen in a window for tests. The constructor builds the library and guide,
 * hands them to QML as singleton instances and waits for the library to start. It then gives the
 * library to the presenter and creates an inline window whose overlay is bound to that presenter.
 * A chained message handler keeps QML warnings in a mutex-guarded list. The destructor dismisses
 * the presenter, then deletes the window, engine and library and restores the handler. setPanelURL
 * must be called before address() is used, since every harness reads the same file-scope URL.
 */
#include "PlayerHarness.h"

#include "epg/LibraryGuideLink.h"
#include "library/qml/CoreSingletons.h"
#include "library/qml/GuideElements.h"
#include "persistence/AppDatabase.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QCoroTask>
#include <QMutex>
#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>

// These statically linked plugins must be imported for the Kavo.UI and Kavo.App imports in
// windowQml to resolve.
Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_AppPlugin)

namespace kavo::test {
namespace {

QMutex warningsMutex;
QStringList warnings;
QtMessageHandler previousHandler = nullptr;
QUrl panelURL;

// Keeps the QML engine's warnings (they name a qrc: file) and passes everything on.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only messages naming a qrc:/ file are kept, but every message still reaches the handler that
    // was installed before.
    if (type >= QtWarningMsg && message.contains(QLatin1String("qrc:/"))) {
        const QMutexLocker lock(&warningsMutex);
        warnings.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

const char* windowQml = R"(
import QtQuick
import QtQuick.Window
import Kavo.UI
import Kavo.App

Window {
    id: window

    required property PlayerPresenter presenter

    width: 480
    height: 320
    visible: true

    PlayerOverlay {
        anchors.fill: parent
        presenter: window.presenter
    }
}
)";

} // namespace

void PlayerHarness::setPanelURL(const QUrl& url) {
    panelURL = url;
}

PlayerHarness::PlayerHarness() {
    {
        const QMutexLocker lock(&warningsMutex);
        warnings.clear();
    }
    // Warnings left by an earlier harness are cleared first; the returned handler is kept for
    // chaining and for the destructor to restore.
    previousHandler = qInstallMessageHandler(collectWarnings);
    library = std::make_unique<LibraryViewModel>(SettingsStore::shared(), LocalStore::shared());
    qml::LibraryViewModelForeign::setInstance(library.get());
    guide = std::make_unique<ProgrammeGuide>(AppDatabase::shared().dbWriter());
    followLibrary(*guide, *library);
    qml::ProgrammeGuideForeign::setInstance(guide.get());
    // Blocks until the library has started, so the window below is created over a ready library.
    QCoro::waitFor(library->startIfNeeded());
    presenter.setLibrary(library.get());

    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine.get());
    // The qrc: URL makes the component's own messages name a qrc:/ file, so collectWarnings keeps
    // them.
    component.setData(windowQml, QUrl(QStringLiteral("qrc:/kavo-test/PlayerWindow.qml")));
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("presenter"), QVariant::fromValue(&presenter)}});
    window = qobject_cast<QQuickWindow*>(made);
    // A failed or non-window result is recorded as a warning, so the test fails through
    // qmlWarnings instead of crashing on a null window.
    if (!window) {
        const QMutexLocker lock(&warningsMutex);
        warnings.append(component.errorString());
        delete made;
    }
}

PlayerHarness::~PlayerHarness() {
    // The presenter is dismissed while its window still exists; the window is deleted before the
    // engine that created it.
    presenter.dismiss();
    delete window;
    engine.reset();
    library.reset();
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

QUrl PlayerHarness::address(const QString& path) const {
    QUrl url = panelURL;
    // Only the path is replaced, so host and port stay the panel's, e.g. /posters/100001.png on
    // the same server.
    url.setPath(path);
    return url;
}

bool PlayerHarness::presentFilm(qint64 movieID, const QString& title) {
    return presenter.present(title, address(QStringLiteral("/movie/demo/demo/%1.mp4").arg(movieID)),
                             ContentKind::movie, movieID,
                             address(QStringLiteral("/posters/%1.png").arg(movieID)));
}

bool PlayerHarness::waitForPlaying() {
    return waitUntil([this] {
        const auto* controller = presenter.controller();
        return controller && controller->isPlaying() && !controller->isBuffering();
    });
}

QStringList PlayerHarness::qmlWarnings() const {
    const QMutexLocker lock(&warningsMutex);
    return warnings;
}

} // namespace kavo::test
