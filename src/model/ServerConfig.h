#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace kavo {

// One configured panel. QML sees every field but the password.
struct ServerConfig {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString host MEMBER host)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(bool isBuiltIn MEMBER isBuiltIn)
    Q_PROPERTY(bool isManaged MEMBER isManaged)

public:
    QUuid id;
    QString name;
    // The base address as received; normalised only when a client configuration is made.
    QString host;
    QString username;
    QString password;
    // Comes with the application or from the operator's remote configuration.
    bool isBuiltIn = false;
    // Owned by the remote configuration, which may replace it.
    bool isManaged = false;

    friend bool operator==(const ServerConfig&, const ServerConfig&) = default;
};

// The canonical upper-case text of a UUID, as it is stored and compared.
QString uuidText(const QUuid& id);
std::optional<QUuid> uuidFromText(const QString& text);

// The JSON form: exactly the seven field names as keys, `id` as UUID text.
QJsonObject toJson(const ServerConfig& server);
// All seven keys are required, with the right types.
std::optional<ServerConfig> serverConfigFromJson(const QJsonObject& object);

} // namespace kavo
