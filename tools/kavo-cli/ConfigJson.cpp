/*
 * Turns the remote configuration into JSON for printing. App-control and promo settings map field
 * by field. Each server passes through toPrintedJson, which starts from the shared server JSON and
 * then overwrites host and password with redacted values.
 */
#include "ConfigJson.h"

#include "model/Redaction.h"

#include <QJsonArray>

namespace kavo::cli {
namespace {

QJsonObject toJson(const AppControlConfig& app) {
    return {{QStringLiteral("enabled"), app.enabled},
            {QStringLiteral("disabledMessage"), app.disabledMessage},
            {QStringLiteral("latestVersion"), app.latestVersion},
            {QStringLiteral("updateURL"), app.updateURL},
            {QStringLiteral("updateMessage"), app.updateMessage},
            {QStringLiteral("forceUpdate"), app.forceUpdate}};
}

QJsonObject toJson(const PromoConfig& promo) {
    return {{QStringLiteral("enabled"), promo.enabled},
            {QStringLiteral("intervalMinutes"), promo.intervalMinutes},
            {QStringLiteral("title"), promo.title},
            {QStringLiteral("message"), promo.message},
            {QStringLiteral("buttonTitle"), promo.buttonTitle},
            {QStringLiteral("url"), promo.url}};
}

} // namespace

QJsonObject toPrintedJson(const ServerConfig& server) {
    // The full server JSON is built first and only its host and password keys are replaced, so
    // every other key keeps the shared format.
    QJsonObject object = kavo::toJson(server);
    object.insert(QStringLiteral("host"), printedHost(server));
    object.insert(QStringLiteral("password"),
                  server.password.isEmpty() ? QString() : QStringLiteral("***"));
    return object;
}

QString printedHost(const ServerConfig& server) {
    // The server's own password is passed so that it can be removed from the host text.
    return redactSecrets(server.host, server.password);
}

QJsonObject toJson(const RemoteConfig& config) {
    QJsonArray servers;
    for (const ServerConfig& server : config.servers)
        servers.append(toPrintedJson(server));
    // app and promo use the local overloads above, while channels uses the shared kavo::toJson.
    return {{QStringLiteral("app"), toJson(config.app)},
            {QStringLiteral("promo"), toJson(config.promo)},
            {QStringLiteral("servers"), servers},
            {QStringLiteral("hasServerList"), config.hasServerList},
            {QStringLiteral("channels"), kavo::toJson(config.channels)},
            {QStringLiteral("hasChannelList"), config.hasChannelList}};
}

} // namespace kavo::cli
