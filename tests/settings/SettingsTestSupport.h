#pragma once

#include "PanelProcess.h"
#include "settings/RemoteConfigFetch.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

namespace kavo::test {

// Points the application's preferences at an empty temporary directory for the life of the
// object, so every test starts as a fresh installation.
class TemporaryPreferences {
public:
    TemporaryPreferences();
    QString directory() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
};

inline const QByteArray testKeyHex =
    "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
QByteArray testKey();

// A kavo-panel serving `document` at /index.php, in `layers` envelopes under the test key
// (0: in clear).
PanelProcess configPanel(const QByteArray& document, int layers = 0);
QUrl pageURL(const PanelProcess& panel, const QString& path);

// Fetches through the client's own HTTP code and waits.
std::optional<QByteArray> fetchBody(const QUrl& url);
std::optional<RemoteConfig> fetchConfig(const QUrl& url, const QByteArray& key = testKey());

// A port on loopback where nothing listens.
QUrl closedEndpoint(const QString& path);

} // namespace kavo::test
