// AppControl against a real kavo-panel, with a recording stand-in for the settings store.

#include "settings/AppControl.h"

#include "QtPrinters.h"
#include "SettingsTestSupport.h"
#include "model/Preferences.h"
#include "settings/ChannelLinkCache.h"
#include "settings/InstallReport.h"

#include <QCoroFuture>
#include <QFile>
#include <QJsonDocument>
#include <QPromise>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace kavo {
namespace {

using namespace test;

// One call of the server-list receiver, recorded in the order AppControl made it.
struct Handover {
    QList<ServerConfig> servers;
    bool hasServerList;
};

class AppControlTest : public ::testing::Test {
protected:
    AppControl::ServerListReceiver receiver() {
        // The receiver only records. The tests count the handovers to see when AppControl passed
        // servers on.
        return [this](const QList<ServerConfig>& servers, bool hasServerList) {
            handovers.append({servers, hasServerList});
        };
    }

    // The panel serves whatever the test last wrote into its document file.
    void serve(const QByteArray& body) {
        // Truncating makes a shorter document replace a longer one completely in the file the
        // panel serves.
        QFile file(documentPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
    }
    // With the file removed, the panel has nothing to serve, and the tests treat that as a failed
    // fetch.
    void serveNothing() { QFile::remove(documentPath); }

    std::unique_ptr<AppControl> controlOf(const PanelProcess& panel, const QByteArray& key = {}) {
        // The control fetches the panel's /index.php with the given key and hands servers to the
        // recording receiver.
        return std::make_unique<AppControl>(
            receiver(), AppControl::fetchingFrom({pageURL(panel, "/index.php"), key}));
    }

    TemporaryPreferences preferences;
    QTemporaryDir files;
    QString documentPath = files.filePath("index.json");
    QList<Handover> handovers;
};

// Counts every notification of one AppControl.
struct Notifications {
    explicit Notifications(AppControl& control)
        : config(&control, &AppControl::configChanged)
        , updateAvailable(&control, &AppControl::updateAvailableChanged)
        , updateLink(&control, &AppControl::updateLinkChanged)
        , activePromo(&control, &AppControl::activePromoChanged)
        , cachedChannelLinks(&control, &AppControl::cachedChannelLinksChanged) {}

    // The order is fixed as config, updateAvailable, updateLink, activePromo and
    // cachedChannelLinks, which is how the expected vectors below read.
    std::vector<qsizetype> counts() const {
        return {config.size(), updateAvailable.size(), updateLink.size(), activePromo.size(),
                cachedChannelLinks.size()};
    }

    QSignalSpy config, updateAvailable, updateLink, activePromo, cachedChannelLinks;
};

// A document with every section: a latest version of 99.0 that the tests expect to count as an
// update, a promo whose interval is a string, one server and one channel.
const QByteArray fullDocument = R"({
    "app":{"latest_version":"99.0","update_url":"https://x.example/app","force_update":true},
    "promo":{"enabled":true,"interval_minutes":"5"},
    "servers":[{"host":"http://a.example","user":"ali"}],
    "channels":[{"name":"قناتنا","url":"https://t.me/kavo"}]})";

TEST_F(AppControlTest, RefreshPublishesCachesAndHandsOverTheServers) {
    serve(fullDocument);
    const PanelProcess panel({"--live", "1", "--config-file", documentPath});
    ASSERT_TRUE(panel.isRunning());
    const auto control = controlOf(panel);
    EXPECT_FALSE(control->config());
    // Before any refresh, the config property reads as an invalid variant, not as an empty
    // configuration.
    EXPECT_FALSE(control->property("config").isValid());
    EXPECT_FALSE(control->updateAvailable());
    EXPECT_EQ(control->property("installedVersion").toString(), installedVersion());
    Notifications notified(*control);

    QCoro::waitFor(control->refresh());
    ASSERT_TRUE(control->config());
    EXPECT_EQ(control->property("config").value<RemoteConfig>(), *control->config());
    EXPECT_TRUE(control->updateAvailable());
    EXPECT_EQ(control->updateLink(), QUrl("https://x.example/app"));
    ASSERT_TRUE(control->activePromo());
    EXPECT_EQ(control->activePromo()->intervalMinutes, 5);
    const QList<ChannelLink> channels{{"قناتنا", "https://t.me/kavo"}};
    EXPECT_EQ(control->cachedChannelLinks(), channels);
    EXPECT_EQ(control->property("cachedChannelLinks").value<QList<ChannelLink>>(), channels);
    // Each of the five signals fires once on the first successful refresh.
    EXPECT_EQ(notified.counts(), (std::vector<qsizetype>{1, 1, 1, 1, 1}));
    ASSERT_EQ(handovers.size(), 1);
    EXPECT_TRUE(handovers[0].hasServerList);
    ASSERT_EQ(handovers[0].servers.size(), 1);
    EXPECT_EQ(handovers[0].servers[0].host, "http://a.example");

    // The same document again notifies nobody, but the servers are handed over again.
    QCoro::waitFor(control->refresh());
    EXPECT_EQ(notified.counts(), (std::vector<qsizetype>{1, 1, 1, 1, 1}));
    EXPECT_EQ(handovers.size(), 2);
}

TEST_F(AppControlTest, FailuresKeepThePreviousConfiguration) {
    serve(fullDocument);
    const PanelProcess panel({"--live", "1", "--config-file", documentPath});
    const PanelProcess sealing = configPanel(fullDocument, 1);
    ASSERT_TRUE(panel.isRunning() && sealing.isRunning());
    const auto control = controlOf(panel);
    QCoro::waitFor(control->refresh());
    ASSERT_TRUE(control->config());
    const RemoteConfig first = *control->config();
    Notifications notified(*control);

    // The second panel's answer is read as JSON and must carry a tag. Flipping the top bit of the
    // tag's first decoded byte keeps the base64 and the JSON well formed but alters the tag.
    QJsonObject tampered =
        QJsonDocument::fromJson(fetchBody(pageURL(sealing, "/index.php")).value_or("{}")).object();
    ASSERT_TRUE(tampered.contains("tag"));
    QByteArray tag = QByteArray::fromBase64(tampered["tag"].toString().toLatin1());
    tag[0] = char(tag[0] ^ 0x80);
    tampered["tag"] = QString::fromLatin1(tag.toBase64());

    // Three bad answers: cut-off JSON, a JSON value that is not an object, and a document with an
    // altered tag. After each of them the configuration is still the first one.
    for (const QByteArray& broken :
         {QByteArray("{\"app\":"), QByteArray("42"), QJsonDocument(tampered).toJson()}) {
        serve(broken);
        QCoro::waitFor(control->refresh());
        EXPECT_EQ(control->config(), first) << broken.toStdString();
    }
    // A missing document also leaves everything as it was. No signal fires and the receiver is not
    // called again.
    serveNothing();
    QCoro::waitFor(control->refresh());
    EXPECT_EQ(control->config(), first);
    EXPECT_EQ(notified.counts(), (std::vector<qsizetype>{0, 0, 0, 0, 0}));
    EXPECT_EQ(handovers.size(), 1);

    // A later document without channels replaces the configuration but not the channel cache.
    serve(R"({"app":{"enabled":false}})");
    QCoro::waitFor(control->refresh());
    ASSERT_TRUE(control->config());
    EXPECT_FALSE(control->config()->app.enabled);
    EXPECT_FALSE(control->updateAvailable());
    EXPECT_TRUE(control->updateLink().isEmpty());
    EXPECT_FALSE(control->activePromo());
    EXPECT_FALSE(control->property("activePromo").isValid());
    EXPECT_EQ(control->cachedChannelLinks(), first.channels);
    EXPECT_EQ(notified.counts(), (std::vector<qsizetype>{1, 1, 1, 1, 0}));
    ASSERT_EQ(handovers.size(), 2);
    // With no servers section, the handover carries an empty list and hasServerList false.
    EXPECT_FALSE(handovers[1].hasServerList);
    EXPECT_TRUE(handovers[1].servers.isEmpty());
}

TEST_F(AppControlTest, EnvelopedDocumentsAndChannelsThatOutliveTheProcess) {
    const PanelProcess panel = configPanel(fullDocument, 2);
    ASSERT_TRUE(panel.isRunning());
    // The channels from this refresh are cached where a later AppControl instance can read them.
    QCoro::waitFor(controlOf(panel, testKey())->refresh());
    ASSERT_EQ(handovers.size(), 1);

    // A new instance, as in the next process: no configuration yet, the channels are kept.
    const auto next = controlOf(panel, QByteArray(32, 'w'));
    QCoro::waitFor(next->refresh());
    EXPECT_FALSE(next->config());
    EXPECT_EQ(next->cachedChannelLinks(), (QList<ChannelLink>{{"قناتنا", "https://t.me/kavo"}}));
    EXPECT_EQ(handovers.size(), 1);

    // The getter reflects what is stored now. A stored entry whose name is a number makes the
    // whole cache read as none.
    openPreferences()->setValue(channelLinksKey, QByteArray("[{\"name\":1}]"));
    EXPECT_FALSE(next->cachedChannelLinks());
}

// A source that never yields a configuration; the test below drives apply directly.
QCoro::Task<std::optional<RemoteConfig>> noConfiguration() {
    co_return std::nullopt;
}

TEST_F(AppControlTest, AnUpdateLinkThatDoesNotParseIsNone) {
    AppControl control(receiver(), &noConfiguration);
    RemoteConfig config;
    config.app.latestVersion = installedVersion();
    config.app.updateURL = "not a url";
    // A latest version equal to the installed one means no update, and an update URL that does not
    // parse gives an empty link.
    control.apply(config);
    EXPECT_FALSE(control.updateAvailable());
    EXPECT_TRUE(control.updateLink().isEmpty());
}

// A source whose answers the test gives, in any order.
class ControlledSource {
public:
    AppControl::ConfigSource source() {
        // Each call of the source opens a new promise and appends it. Call n is answered through
        // answer(n, ...), in whatever order the test chooses.
        return [this] {
            auto promise = std::make_shared<QPromise<std::optional<RemoteConfig>>>();
            promise->start();
            m_pending.append(promise);
            return awaited(promise->future());
        };
    }
    void answer(qsizetype call, std::optional<RemoteConfig> config) {
        // Adding the result before finishing lets the awaiting refresh resume with that value.
        m_pending[call]->addResult(std::move(config));
        m_pending[call]->finish();
    }

private:
    // Wraps the future in the task type that ConfigSource returns.
    static QCoro::Task<std::optional<RemoteConfig>>
    awaited(QFuture<std::optional<RemoteConfig>> future) {
        co_return co_await future;
    }

    QList<std::shared_ptr<QPromise<std::optional<RemoteConfig>>>> m_pending;
};

RemoteConfig withVersion(const QString& version) {
    RemoteConfig config;
    config.app.latestVersion = version;
    return config;
}

TEST_F(AppControlTest, AnEarlierRefreshNeverReplacesALaterOnesResult) {
    ControlledSource answers;
    AppControl control(receiver(), answers.source());
    auto first = control.refresh();
    auto second = control.refresh();
    // The second refresh is answered first, with version 2. When the first refresh's version 1
    // arrives later, it is dropped, so the configuration stays at 2 and the receiver was called
    // once.
    answers.answer(1, withVersion("2"));
    QCoro::waitFor(std::move(second));
    answers.answer(0, withVersion("1"));
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(control.config(), withVersion("2"));
    EXPECT_EQ(handovers.size(), 1);

    // A later refresh that fails leaves the earlier one free to apply.
    auto third = control.refresh();
    auto fourth = control.refresh();
    // Call 3 fails before call 2 is answered. A failed later refresh does not block the earlier
    // one, so version 3 is applied.
    answers.answer(3, std::nullopt);
    QCoro::waitFor(std::move(fourth));
    answers.answer(2, withVersion("3"));
    QCoro::waitFor(std::move(third));
    EXPECT_EQ(control.config(), withVersion("3"));
}

TEST_F(AppControlTest, ARefreshOutlivingItsObjectChangesNothing) {
    ControlledSource answers;
    auto control = std::make_unique<AppControl>(receiver(), answers.source());
    auto refresh = control->refresh();
    // The control is destroyed while its refresh is still waiting. When the answer arrives
    // afterwards, the receiver must not be called.
    control.reset();
    answers.answer(0, withVersion("2"));
    QCoro::waitFor(std::move(refresh));
    EXPECT_TRUE(handovers.isEmpty());
}

TEST_F(AppControlTest, NoEndpointMeansNoConfiguration) {
    // An empty URL yields no configuration and no handover, even with a key.
    AppControl control(receiver(), AppControl::fetchingFrom({QUrl(), testKey()}));
    QCoro::waitFor(control.refresh());
    EXPECT_FALSE(control.config());
    EXPECT_TRUE(handovers.isEmpty());
}

} // namespace
} // namespace kavo
