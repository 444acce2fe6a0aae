// The configuration request against a real kavo-panel over loopback HTTP.

#include "settings/RemoteConfigFetch.h"

#include "QtPrinters.h"
#include "SettingsTestSupport.h"
#include "settings/ConfigDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace test;

// Fills every section, so comparing with the clear decode checks app, promo, servers and channels
// alike.
const QByteArray document = R"({"app":{"enabled":"no"},"promo":{"enabled":true},
    "servers":[{"host":"http://a.example","user":"ali","pass":"x"}],
    "channels":[{"name":"قناتنا","url":"https://t.me/kavo"}]})";

TEST(RemoteConfigFetch, ReadsTheDocumentInClearOrInAnEnvelope) {
    const auto expected = decodeRemoteConfig(document, {});
    ASSERT_TRUE(expected);
    // Zero layers serves the document in clear and two wrap it twice; both must equal the clear
    // decode.
    for (const int layers : {0, 2}) {
        const PanelProcess panel = configPanel(document, layers);
        ASSERT_TRUE(panel.isRunning());
        EXPECT_EQ(fetchConfig(pageURL(panel, "/index.php")), expected) << layers << " layers";
    }
}

TEST(RemoteConfigFetch, EveryFailureGivesNothing) {
    const PanelProcess panel = configPanel(document, 1);
    ASSERT_TRUE(panel.isRunning());
    // A wrong key, an empty key, a missing page, an unreachable endpoint, an empty URL and a local
    // file URL each give no configuration.
    EXPECT_FALSE(fetchConfig(pageURL(panel, "/index.php"), QByteArray(32, 'k')));
    EXPECT_FALSE(fetchConfig(pageURL(panel, "/index.php"), QByteArray()));
    EXPECT_FALSE(fetchConfig(pageURL(panel, "/missing.php")));
    EXPECT_FALSE(fetchConfig(closedEndpoint("/index.php")));
    EXPECT_FALSE(fetchConfig(QUrl()));
    EXPECT_FALSE(fetchConfig(QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))));
}

TEST(RemoteConfigFetch, AnOversizedAnswerIsAbandoned) {
    QTemporaryDir directory;
    const QString path = directory.filePath("index.json");
    // Rewrites the served file with a padding string of the given length, so the answer grows
    // while the app section stays the same.
    const auto serve = [&path](qsizetype padding) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"app":{"enabled":false},"padding":")" + QByteArray(padding, 'x') + "\"}");
    };
    const PanelProcess panel(
        {"--live", "1", "--movies", "1", "--series", "1", "--config-file", path});
    ASSERT_TRUE(panel.isRunning());
    // 1 << 20 is 1,048,576 bytes of padding and is still read; 5 << 20, 5,242,880 bytes, is
    // abandoned.
    serve(1 << 20);
    const auto accepted = fetchConfig(pageURL(panel, "/index.php"));
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(accepted->app.enabled);
    serve(5 << 20);
    EXPECT_FALSE(fetchConfig(pageURL(panel, "/index.php")));
}

} // namespace
} // namespace kavo
