#pragma once

#include "ServerConfig.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

namespace kavo {

// What the panel client needs to talk to one panel.
struct AppConfig {
    QUrl hostURL; // already normalised; never empty
    QString username;
    QString password;

    bool isConfigured() const { return !username.isEmpty() && !password.isEmpty(); }

    static AppConfig fromServer(const ServerConfig& server);
    // Placeholder address and no credentials: used while no server is selected.
    static const AppConfig& empty();

    friend bool operator==(const AppConfig&, const AppConfig&) = default;
};

// The fixed loopback address that stands in for a host that cannot be parsed.
QUrl placeholderAddress();

// Trims white space at both ends, drops one final "/", and parses the rest as a URL; what
// does not parse (the empty text included) gives the placeholder address.
QUrl normalizedHost(const QString& host);

using BundleDictionary = QHash<QString, QString>;

// The text entries of the property list at `path` among the keys the built-in servers are
// made from; empty when it is missing or unreadable.
BundleDictionary readBundleFile(const QString& path);
// The same from a property list's bytes (XML or binary); empty when they are not one whose
// root is a dictionary.
BundleDictionary parseBundleFile(QByteArrayView bytes);
// Config.plist in the application's resource directory: KAVO_RESOURCE_DIR when set, else
// share/kavo beside the binary's directory.
QString bundleFilePath();
// The bundle file of this process, read once.
const BundleDictionary& bundleDictionary();

// The first built-in server's credentials: each PEL_ variable when it exists (even empty),
// else the bundle file's plain key, else the empty text.
AppConfig bundleConfiguration(const QProcessEnvironment& environment,
                              const BundleDictionary& bundle);

// One or two built-in entries, in order.
QList<ServerConfig> builtInServers(const QProcessEnvironment& environment,
                                   const BundleDictionary& bundle);
QList<ServerConfig> builtInServers();

} // namespace kavo
