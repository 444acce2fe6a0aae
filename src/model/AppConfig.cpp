/*
 * Builds the panel connection settings for the built-in servers from a property-list file, read
 * once per process, and from PEL_ environment variables, which take precedence for the first
 * server only. Host text becomes a URL, or the loopback placeholder when it does not parse. Only a
 * fixed set of string keys is copied out of a size-capped file.
 */
#include "AppConfig.h"

#include "StableServerID.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <plist/plist.h>

namespace kavo {
namespace {

// The keys the built-in servers are made from.
constexpr const char* bundleKeys[] = {"HOST_URL",   "USERNAME",   "PASSWORD", "HOST_URL_2",
                                      "USERNAME_2", "PASSWORD_2", "NAME_2"};

// A configuration file is a few hundred bytes; anything far larger is not one.
constexpr qint64 maximumBundleFileSize = 1 << 20;

// Frees the parsed property-list tree when the owning pointer goes out of scope, on every return
// path of parseBundleFile.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Gives nullopt only when the variable is unset, so a variable set to the empty text still counts
// as given.
std::optional<QString> environmentValue(const QProcessEnvironment& environment, const char* name) {
    const QString key = QLatin1String(name);
    if (!environment.contains(key))
        return std::nullopt;
    return environment.value(key);
}

QString firstOf(const QProcessEnvironment& environment, const char* variable,
                const BundleDictionary& bundle, const char* key) {
    if (auto value = environmentValue(environment, variable))
        return *value;
    return bundle.value(QLatin1String(key));
}

} // namespace

QUrl placeholderAddress() {
    return QUrl(QStringLiteral("http://127.0.0.1"));
}

QUrl normalizedHost(const QString& host) {
    QString text = host.trimmed();
    if (text.endsWith(u'/'))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return placeholderAddress();
    return url;
}

AppConfig AppConfig::fromServer(const ServerConfig& server) {
    return {normalizedHost(server.host), server.username, server.password};
}

const AppConfig& AppConfig::empty() {
    static const AppConfig config{placeholderAddress(), {}, {}};
    return config;
}

BundleDictionary readBundleFile(const QString& path) {
    QFile file(path);
    // The size is checked before readAll, so an oversized file is rejected without being loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumBundleFileSize)
        return {};
    return parseBundleFile(file.readAll());
}

BundleDictionary parseBundleFile(QByteArrayView bytes) {
    // Repeated here for callers that pass bytes directly; the cap also keeps the length within the
    // uint32_t that plist_from_memory takes.
    if (bytes.size() > maximumBundleFileSize)
        return {};
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {};

    // Looked up by name rather than enumerated: libplist aborts on a key holding a NUL byte
    // when it hands out the keys of a dictionary.
    BundleDictionary dictionary;
    for (const char* key : bundleKeys) {
        const plist_t value = plist_dict_get_item(root.get(), key);
        if (!value || plist_get_node_type(value) != PLIST_STRING)
            continue;
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(value, &length);
        if (text)
            dictionary.insert(QLatin1String(key), QString::fromUtf8(text, qsizetype(length)));
    }
    return dictionary;
}

QString bundleFilePath() {
    QString directory = qEnvironmentVariable("KAVO_RESOURCE_DIR");
    if (directory.isEmpty())
        directory = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kavo");
    return directory + QStringLiteral("/Config.plist");
}

const BundleDictionary& bundleDictionary() {
    // A function-local static: the file is read on the first call only, so later changes to the
    // file or to KAVO_RESOURCE_DIR are not seen.
    static const BundleDictionary dictionary = readBundleFile(bundleFilePath());
    return dictionary;
}

AppConfig bundleConfiguration(const QProcessEnvironment& environment,
                              const BundleDictionary& bundle) {
    return {normalizedHost(firstOf(environment, "PEL_HOST_URL", bundle, "HOST_URL")),
            firstOf(environment, "PEL_USERNAME", bundle, "USERNAME"),
            firstOf(environment, "PEL_PASSWORD", bundle, "PASSWORD")};
}

QList<ServerConfig> builtInServers(const QProcessEnvironment& environment,
                                   const BundleDictionary& bundle) {
    const AppConfig first = bundleConfiguration(environment, bundle);
    const QString firstHost = first.hostURL.toString();
    // The first entry is always present, even when its credentials are empty. Its id is computed
    // from the normalised host and the username, joined by a bar.
    QList<ServerConfig> servers{{stableServerID(firstHost + u'|' + first.username),
                                 QStringLiteral("السيرفر الأول"), firstHost, first.username,
                                 first.password, true, true}};

    const QString host = bundle.value(QStringLiteral("HOST_URL_2"));
    const QString username = bundle.value(QStringLiteral("USERNAME_2"));
    const QString password = bundle.value(QStringLiteral("PASSWORD_2"));
    // The second entry needs all three values to be non-empty. A NAME_2 that exists is used as the
    // name even when empty; only a missing one takes the default.
    if (!host.isEmpty() && !username.isEmpty() && !password.isEmpty()) {
        const auto name = bundle.constFind(QStringLiteral("NAME_2"));
        servers.append({stableServerID(host + u'|' + username),
                        name != bundle.constEnd() ? *name : QStringLiteral("السيرفر الثاني"), host,
                        username, password, true, true});
    }
    return servers;
}

QList<ServerConfig> builtInServers() {
    return builtInServers(QProcessEnvironment::systemEnvironment(), bundleDictionary());
}

} // namespace kavo
