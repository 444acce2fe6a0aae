/*
 * Converts server configurations to and from JSON, writing ids as upper-case UUID text without
 * braces. serverConfigFromJson rejects the whole object if any of the seven keys is missing or has
 * the wrong type, or if the id is not 36-character UUID text. Extra keys are ignored.
 */
#include "ServerConfig.h"

namespace kavo {

QString uuidText(const QUuid& id) {
    // WithoutBraces gives lower-case hex digits; upper-casing gives one canonical text for each
    // id.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromText(const QString& text) {
    // Only the plain 36-character form is a UUID text; braces or other lengths are not.
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // fromString gives the null UUID on failure, so a null result is accepted only when the text
    // is exactly uuidText of the null UUID.
    if (id.isNull() && text != uuidText(QUuid()))
        return std::nullopt;
    return id;
}

QJsonObject toJson(const ServerConfig& server) {
    return QJsonObject{
        {QStringLiteral("id"), uuidText(server.id)},
        {QStringLiteral("name"), server.name},
        {QStringLiteral("host"), server.host},
        {QStringLiteral("username"), server.username},
        {QStringLiteral("password"), server.password},
        {QStringLiteral("isBuiltIn"), server.isBuiltIn},
        {QStringLiteral("isManaged"), server.isManaged},
    };
}

std::optional<ServerConfig> serverConfigFromJson(const QJsonObject& object) {
    const auto text = [&object](const char* key) { return object.value(QLatin1String(key)); };
    // isString rejects missing keys, null and numbers, but an empty string passes.
    for (const char* key : {"id", "name", "host", "username", "password"}) {
        if (!text(key).isString())
            return std::nullopt;
    }
    for (const char* key : {"isBuiltIn", "isManaged"}) {
        if (!text(key).isBool())
            return std::nullopt;
    }
    const auto id = uuidFromText(text("id").toString());
    if (!id)
        return std::nullopt;
    // Positional initialisation follows ServerConfig's member order.
    return ServerConfig{*id,
                        text("name").toString(),
                        text("host").toString(),
                        text("username").toString(),
                        text("password").toString(),
                        text("isBuiltIn").toBool(),
                        text("isManaged").toBool()};
}

} // namespace kavo
