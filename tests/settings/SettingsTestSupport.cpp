/*
 * Helpers for settings tests: the constructor redirects user-scope preferences to a temporary
 * directory, configPanel starts a kavo-panel that serves a configuration document, either in clear
 * or wrapped under the test key, and the fetch helpers call the client's own HTTP code. The fetch
 * helpers block on its coroutines with QCoro::waitFor, so a plain test body can use them.
 */
#include "SettingsTestSupport.h"

#include "settings/OperatorHttp.h"

#include <QCoroTask>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace kavo::test {

TemporaryPreferences::TemporaryPreferences() {
    EXPECT_TRUE(m_directory.isValid());
    // Both formats are redirected because QSettings::setPath only affects objects created
    // afterwards, so this has to run before any preferences object of either kind is opened.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, m_directory.path());
}

QByteArray testKey() {
    return QByteArray::fromHex(testKeyHex);
}

PanelProcess configPanel(const QByteArray& document, int layers) {
    QStringList arguments{"--live",   "1", "--movies",      "1",
                          "--series", "1", "--config-json", QString::fromUtf8(document)};
    // A zero or negative layer count passes no key, so the document is served in clear; for
    // example, layers 2 adds the hex key and "--config-layers 2".
    if (layers > 0)
        arguments << "--config-key" << QString::fromLatin1(testKeyHex) << "--config-layers"
                  << QString::number(layers);
    return PanelProcess(arguments);
}

QUrl pageURL(const PanelProcess& panel, const QString& path) {
    QUrl url = panel.url();
    url.setPath(path);
    return url;
}

std::optional<QByteArray> fetchBody(const QUrl& url) {
    OperatorRequest request;
    request.url = url;
    // waitFor spins an event loop until the task ends, so this blocks the caller.
    return QCoro::waitFor(exchange(request));
}

std::optional<RemoteConfig> fetchConfig(const QUrl& url, const QByteArray& key) {
    return QCoro::waitFor(fetchRemoteConfig({url, key}));
}

QUrl closedEndpoint(const QString& path) {
    QTcpServer server;
    // Port 0 lets the system pick a free port, and it is read while the server still holds it.
    server.listen(QHostAddress::LocalHost, 0);
    QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    url.setPath(path);
    return url; // the port closes with the server
}

} // namespace kavo::test
