#pragma once

#include "model/ServerConfig.h"

#include <QJsonArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The operator's remote configuration as the application uses it. Plain values; the texts a
// screen shows are never empty, because the reader puts the defaults below in place of
// missing or empty values.

namespace kavo {

// Whether the application runs, and the update it announces.
struct AppControlConfig {
    Q_GADGET
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QString disabledMessage MEMBER disabledMessage)
    Q_PROPERTY(QString latestVersion MEMBER latestVersion)
    Q_PROPERTY(QString updateURL MEMBER updateURL)
    Q_PROPERTY(QString updateMessage MEMBER updateMessage)
    Q_PROPERTY(bool forceUpdate MEMBER forceUpdate)

public:
    static QString defaultDisabledMessage();
    static QString defaultUpdateMessage();

    bool enabled = true;
    QString disabledMessage = defaultDisabledMessage();
    QString latestVersion;
    QString updateURL;
    QString updateMessage = defaultUpdateMessage();
    bool forceUpdate = false;

    friend bool operator==(const AppControlConfig&, const AppControlConfig&) = default;
};

// The periodic promotional reminder.
struct PromoConfig {
    Q_GADGET
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(qint64 intervalMinutes MEMBER intervalMinutes)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString buttonTitle MEMBER buttonTitle)
    Q_PROPERTY(QString url MEMBER url)

public:
    static QString defaultTitle();
    static QString defaultMessage();
    static QString defaultButtonTitle();

    bool enabled = false;
    qint64 intervalMinutes = 30;
    QString title = defaultTitle();
    QString message = defaultMessage();
    QString buttonTitle = defaultButtonTitle();
    QString url;

    friend bool operator==(const PromoConfig&, const PromoConfig&) = default;
};

// One link of the settings screen's channel list.
struct ChannelLink {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString url MEMBER url)

public:
    QString name;
    QString url;

    friend bool operator==(const ChannelLink&, const ChannelLink&) = default;
};

struct RemoteConfig {
    Q_GADGET
    Q_PROPERTY(kavo::AppControlConfig app MEMBER app)
    Q_PROPERTY(kavo::PromoConfig promo MEMBER promo)
    Q_PROPERTY(bool hasServerList MEMBER hasServerList)
    Q_PROPERTY(QList<kavo::ChannelLink> channels MEMBER channels)
    Q_PROPERTY(bool hasChannelList MEMBER hasChannelList)

public:
    AppControlConfig app;
    PromoConfig promo;
    // Managed servers: built-in and managed, ids derived from host and user name.
    QList<ServerConfig> servers;
    // The document carried a server list (possibly empty, which removes the managed ones).
    bool hasServerList = false;
    QList<ChannelLink> channels;
    bool hasChannelList = false;

    friend bool operator==(const RemoteConfig&, const RemoteConfig&) = default;
};

// The JSON form of a channel list: objects with exactly "name" and "url".
QJsonArray toJson(const QList<ChannelLink>& links);
// Both keys are required as texts in every element; otherwise nothing.
std::optional<QList<ChannelLink>> channelLinksFromJson(const QJsonArray& array);

} // namespace kavo
