/*
 * Turns the body of the operator's configuration endpoint into a RemoteConfig. decodeRemoteConfig
 * parses the JSON and opens nested envelopes through openEnvelope until it reaches one of two
 * shapes. A bare array is read as servers; a plain object is split by readConfigObject into its
 * app, promo, servers and channels sections. Each list first goes through objectsOf, which rejects
 * the whole list if any element is not an object, and then through readEntries, which keeps only
 * the entries that readServerEntry or readChannelEntry accept. Every scalar is read through
 * configValues with the alias lists in keys, and the first usable key wins.
 */
#include "ConfigDocument.h"

#include "ConfigEnvelope.h"
#include "ConfigValues.h"
#include "model/StableServerID.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace kavo {
namespace {

namespace keys {
const QStringList disabledMessage{QStringLiteral("disabled_message"), QStringLiteral("message")};
const QStringList latestVersion{QStringLiteral("latest_version"), QStringLiteral("version")};
const QStringList updateURL{QStringLiteral("update_url"), QStringLiteral("url")};
const QStringList updateMessage{QStringLiteral("update_message")};
const QStringList title{QStringLiteral("title")};
const QStringList message{QStringLiteral("message")};
const QStringList buttonTitle{QStringLiteral("button_title"), QStringLiteral("button")};
// In a promo section "url" is tried before "link", so a non-empty "url" hides any "link".
const QStringList promoURL{QStringLiteral("url"), QStringLiteral("link")};

// Aliases are tried in order by configValues::text: an entry with both "host" and "url" takes
// "host", and it falls back to "url" only when "host" is missing, null or empty.
const QStringList serverHost{QStringLiteral("host"), QStringLiteral("url"),
                             QStringLiteral("server"), QStringLiteral("host_url"),
                             QStringLiteral("HOST_URL")};
const QStringList serverUser{QStringLiteral("username"), QStringLiteral("user"),
                             QStringLiteral("USERNAME")};
const QStringList serverPassword{QStringLiteral("password"), QStringLiteral("pass"),
                                 QStringLiteral("PASSWORD")};
const QStringList serverName{QStringLiteral("name"), QStringLiteral("title"),
                             QStringLiteral("server_name"), QStringLiteral("NAME")};

const QStringList channelURL{QStringLiteral("url"), QStringLiteral("link"), QStringLiteral("URL")};
const QStringList channelName{QStringLiteral("name"), QStringLiteral("title"),
                              QStringLiteral("NAME")};
} // namespace keys

// Given to a server entry when none of the name keys holds a non-empty value.
const QString defaultServerName = QStringLiteral("سيرفر");

// A missing, null or container "hidden" counts as shown; true, "yes", "1" or a non-zero number
// hides the entry.
bool isHidden(const QJsonObject& entry) {
    return configValues::flag(entry, QStringLiteral("hidden"), false);
}

// An array whose elements are all objects; an empty array is one.
std::optional<QList<QJsonObject>> objectsOf(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QList<QJsonObject> objects;
    for (const QJsonValue& element : value.toArray()) {
        // A single non-object element rejects the whole list, so [{…}, 5] yields nothing rather
        // than one entry.
        if (!element.isObject())
            return std::nullopt;
        objects.append(element.toObject());
    }
    return objects;
}

// Keeps the accepted entries in document order and drops rejected ones silently, so a list of only
// hidden entries still gives an empty list.
template <typename Entry>
QList<Entry> readEntries(const QList<QJsonObject>& objects,
                         std::optional<Entry> (*read)(const QJsonObject&)) {
    QList<Entry> entries;
    for (const QJsonObject& object : objects) {
        if (auto entry = read(object))
            entries.append(std::move(*entry));
    }
    return entries;
}

RemoteConfig readConfigObject(const QJsonObject& object) {
    RemoteConfig config;
    // A section that is not an object leaves the default-constructed section in place.
    if (const QJsonValue app = object.value(QLatin1String("app")); app.isObject())
        config.app = readAppSection(app.toObject());
    if (const QJsonValue promo = object.value(QLatin1String("promo")); promo.isObject())
        config.promo = readPromoSection(promo.toObject());
    // hasServerList records that the document carried a well-formed list, even an empty or fully
    // filtered one; a missing member or a malformed list leaves the flag unset.
    if (const auto servers = objectsOf(object.value(QLatin1String("servers")))) {
        config.servers = readEntries(*servers, &readServerEntry);
        config.hasServerList = true;
    }
    if (const auto channels = objectsOf(object.value(QLatin1String("channels")))) {
        config.channels = readEntries(*channels, &readChannelEntry);
        config.hasChannelList = true;
    }
    return config;
}

} // namespace

std::optional<RemoteConfig> decodeRemoteConfig(QByteArray body, const QByteArray& key) {
    // Each opened envelope is shorter than the one around it, so this ends.
    for (;;) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        // A top-level array is the short form: only servers are read, and app, promo and channels
        // keep the values a fresh RemoteConfig has.
        if (document.isArray()) {
            const auto servers = objectsOf(document.array());
            if (!servers)
                return std::nullopt;
            RemoteConfig config;
            config.servers = readEntries(*servers, &readServerEntry);
            config.hasServerList = true;
            return config;
        }
        if (!document.isObject())
            return std::nullopt;
        const QJsonObject object = document.object();
        // An object that lacks one of the envelope members, or names another algorithm, is read as
        // configuration rather than rejected.
        if (!isEnvelope(object))
            return readConfigObject(object);
        auto opened = openEnvelope(object, key);
        if (!opened)
            return std::nullopt;
        // The plaintext is parsed again on the next pass, so it may be a further envelope, an
        // object or an array.
        body = std::move(*opened);
    }
}

std::optional<ServerConfig> readServerEntry(const QJsonObject& entry) {
    if (isHidden(entry))
        return std::nullopt;
    const QString host = configValues::text(entry, keys::serverHost, {});
    const QString username = configValues::text(entry, keys::serverUser, {});
    if (host.isEmpty() || username.isEmpty())
        return std::nullopt;
    // The ID is derived from host and user joined by '|', so the same pair keeps the same ID
    // whatever name or password the entry carries; host "a" and user "b" give
    // stableServerID("a|b").
    return ServerConfig{stableServerID(host + u'|' + username),
                        configValues::text(entry, keys::serverName, defaultServerName),
                        host,
                        username,
                        configValues::text(entry, keys::serverPassword, {}),
                        true,
                        true};
}

std::optional<ChannelLink> readChannelEntry(const QJsonObject& entry) {
    if (isHidden(entry))
        return std::nullopt;
    const QString url = configValues::text(entry, keys::channelURL, {});
    const QString name = configValues::text(entry, keys::channelName, {});
    // The address must parse strictly and the name must be non-empty; the entry keeps the raw
    // address text, not the parsed QUrl.
    if (name.isEmpty() || !configValues::link(url))
        return std::nullopt;
    return ChannelLink{name, url};
}

AppControlConfig readAppSection(const QJsonObject& section) {
    // Every field falls back to a default-constructed AppControlConfig's value, so a missing key
    // keeps the built-in default; the initialiser order must match the struct's member order.
    const AppControlConfig defaults;
    return {
        configValues::flag(section, QStringLiteral("enabled"), defaults.enabled),
        configValues::text(section, keys::disabledMessage, defaults.disabledMessage),
        configValues::text(section, keys::latestVersion, defaults.latestVersion),
        configValues::text(section, keys::updateURL, defaults.updateURL),
        configValues::text(section, keys::updateMessage, defaults.updateMessage),
        configValues::flag(section, QStringLiteral("force_update"), defaults.forceUpdate),
    };
}

PromoConfig readPromoSection(const QJsonObject& section) {
    // interval_minutes goes through configValues::integer, so an unreadable value keeps the
    // default interval rather than becoming zero.
    const PromoConfig defaults;
    return {
        configValues::flag(section, QStringLiteral("enabled"), defaults.enabled),
        configValues::integer(section, QStringLiteral("interval_minutes"),
                              defaults.intervalMinutes),
        configValues::text(section, keys::title, defaults.title),
        configValues::text(section, keys::message, defaults.message),
        configValues::text(section, keys::buttonTitle, defaults.buttonTitle),
        configValues::text(section, keys::promoURL, defaults.url),
    };
}

} // namespace kavo
