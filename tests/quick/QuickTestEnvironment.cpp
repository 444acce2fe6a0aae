/*
 * Builds the world the Qt Quick tests run against, and collects every QML warning so that any
 * warning fails the run. runQuickTests defaults to offscreen software rendering and hands the
 * environment to the Qt Quick test runner. The runner calls applicationAvailable once the
 * application exists, qmlEngineAvailable for each engine, and cleanupTestCase after the last test.
 * applicationAvailable starts the panel, points the process at a temporary home and at the panel's
 * addresses through environment variables, then builds the library model and the programme guide
 * and registers them as QML singletons. Warnings go into one file-level list, fed both by the
 * message handler and by each engine's warnings signal.
 */
#include "QuickTestEnvironment.h"

#include "MiddayZone.h"
#include "epg/LibraryGuideLink.h"
#include "epg/ProgrammeGuide.h"
#include "library/LibraryViewModel.h"
#include "library/qml/CoreSingletons.h"
#include "library/qml/GuideElements.h"
#include "model/StableServerID.h"
#include "persistence/AppDatabase.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QtQuickTest>
#include <cstdio>

namespace kavo::test {
namespace {

// Kept at file level so that the free message handler and the engine's lambda, neither of which
// holds the environment, can both append to it.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

// A warning logged by QML names its file, or comes from the "qml" or "js" category.
bool fromQml(const QMessageLogContext& context, const QString& message) {
    // A null category is read as empty, so the comparisons below stay defined.
    const QLatin1String category(context.category ? context.category : "");
    return category == QLatin1String("qml") || category == QLatin1String("js") ||
           message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String(".qml:"));
}

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only warnings from QML are collected. Every message, collected or not, still goes on to the
    // handler that was installed before.
    if (type == QtWarningMsg && fromQml(context, message))
        warnings.append(message);
    previousHandler(type, context, message);
}

// The engine asks for a client per thread that loads over the network.
class CountingFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit CountingFactory(RequestLog& log)
        : m_log(log) {}

    QNetworkAccessManager* create(QObject* parent) override {
        // Every client the engine asks for reports into the same request log, so requestCount sees
        // requests made from any thread.
        return new CountingNetworkAccessManager(m_log, parent);
    }

private:
    RequestLog& m_log;
};

} // namespace

QuickTestEnvironment::QuickTestEnvironment(QStringList panelArguments, QString hostPath)
    : m_panelArguments(std::move(panelArguments))
    , m_hostPath(std::move(hostPath)) {}

QuickTestEnvironment::~QuickTestEnvironment() = default;

QUrl QuickTestEnvironment::panelURL() const {
    // Empty until applicationAvailable has started the panel.
    return m_panel ? m_panel->url() : QUrl();
}

QString QuickTestEnvironment::screenshotDirectory() const {
    return qEnvironmentVariable("KAVO_SCREENSHOTS");
}

int QuickTestEnvironment::requestCount(const QUrl& url) const {
    return m_requests.count(url);
}

void QuickTestEnvironment::publishServers(const QString& name, const QString& pathPrefix) {
    SettingsStore& settings = SettingsStore::shared();
    QList<ServerConfig> servers;
    // The selected server, if there is one, comes first in the list, with its managed flag
    // cleared.
    if (std::optional<ServerConfig> own = settings.selectedServer()) {
        own->isManaged = false;
        servers.append(*own);
    }
    const QString host = m_panel->url().toString() + pathPrefix;
    // The id is derived from the host joined with the user name, and the host is the panel's
    // address followed by the path prefix.
    servers.append({stableServerID(host + "|demo"), name, host, "demo", "demo", false, true});
    settings.applyRemoteServers(servers, true);
}

QVariantMap QuickTestEnvironment::guideChannel(bool withArchive) const {
    // Channels are tried in the guide's order. Any channel whose archive flag does not match, or
    // for which the library has no record, is passed over.
    for (const qint64 streamID : m_guide->guideChannels()) {
        const auto channel = m_guide->channel(streamID);
        if (!channel || channel->keepsArchive() != withArchive)
            continue;
        const QVariantMap record = m_library->channelRecord(streamID);
        if (!record.isEmpty())
            return record;
    }
    return {};
}

QVariantMap QuickTestEnvironment::channelWithoutGuide() const {
    const QList<qint64> withGuide = m_guide->guideChannels();
    const auto channels = m_library->liveChannels();
    // When the library has no live channel list, the loop runs over an empty list and the result
    // is an empty map.
    for (const LiveChannel& channel : channels ? *channels : QList<LiveChannel>()) {
        if (!withGuide.contains(channel.id))
            return m_library->channelRecord(channel.id);
    }
    return {};
}

QStringList QuickTestEnvironment::qmlWarnings() {
    return warnings;
}

void QuickTestEnvironment::applicationAvailable() {
    // The handler goes in first, so warnings from everything built below are caught.
    previousHandler = qInstallMessageHandler(collectWarnings);
    m_panel = std::make_unique<PanelProcess>(m_panelArguments);
    // A fresh installation: its own home, no desktop directories, the panel as its server.
    qputenv("HOME", m_home.path().toUtf8());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(variable);
    qputenv("PEL_HOST_URL", (m_panel->url().toString() + m_hostPath).toUtf8());
    qputenv("PEL_USERNAME", "demo");
    qputenv("PEL_PASSWORD", "demo");
    qputenv("KAVO_REMOTE_CONFIG_URL", (m_panel->url().toString() + "/index.php").toUtf8());
    qputenv("KAVO_STATS_URL", (m_panel->url().toString() + "/stats.php").toUtf8());
    // The library and the guide are built only after every variable above is in place, so they see
    // the panel as their server.
    m_library = std::make_unique<LibraryViewModel>(SettingsStore::shared(), LocalStore::shared());
    qml::LibraryViewModelForeign::setInstance(m_library.get());
    m_guide = std::make_unique<ProgrammeGuide>(AppDatabase::shared().dbWriter());
    m_guide->setDisplayZone(middayZone().zone);
    followLibrary(*m_guide, *m_library);
    qml::ProgrammeGuideForeign::setInstance(m_guide.get());
}

void QuickTestEnvironment::qmlEngineAvailable(QQmlEngine* engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("testEnvironment"), this);
    // A single factory is made on the first call and handed to every engine. It lives in the
    // environment, so it outlasts them.
    if (!m_networkFactory)
        m_networkFactory = std::make_unique<CountingFactory>(m_requests);
    engine->setNetworkAccessManagerFactory(m_networkFactory.get());
    // The modules are compiled in; Qt 6.4 does not look for them in the resources by itself.
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // While a test runs the test log takes every message; the engine tells its own warnings.
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            warnings.append(error.toString());
    });
}

void QuickTestEnvironment::cleanupTestCase() {
    // The QML singletons are cleared before the objects they point to are destroyed. The objects
    // are then destroyed in reverse order of creation, with the panel last.
    qml::ProgrammeGuideForeign::setInstance(nullptr);
    qml::LibraryViewModelForeign::setInstance(nullptr);
    m_guide.reset();
    m_library.reset();
    m_panel.reset();
}

int runQuickTests(int argc, char** argv, const char* name, const char* directory,
                  QuickTestEnvironment& environment) {
    // Without a display of their own the tests draw offscreen, with the software scene graph,
    // where grabbing a window works.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // The environment's slots are called by this runner, so the environment must live until the
    // call returns.
    const int failures = quick_test_main_with_setup(argc, argv, name, directory, &environment);
    const QStringList seen = QuickTestEnvironment::qmlWarnings();
    for (const QString& warning : seen)
        std::fprintf(stderr, "QML warning: %s\n", qPrintable(warning));
    // A non-zero result from the runner or any collected warning makes the process exit with 1.
    // Each warning is first printed to stderr so it can be found in the log.
    return failures != 0 || !seen.isEmpty() ? 1 : 0;
}

} // namespace kavo::test
