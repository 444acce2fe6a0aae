#pragma once

#include "RemoteConfig.h"
#include "RemoteConfigFetch.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

namespace kavo {

// Follows the operator's remote configuration: publishes the latest one for the shell's
// gates, keeps its channel links for the settings screen and hands its servers to the
// settings store. One shared instance on the main thread.
//
// For QML the optional values are QVariants: null when absent, otherwise the gadget
// (RemoteConfig, PromoConfig, or a list of ChannelLink).
class AppControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant config READ configValue NOTIFY configChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(QUrl updateLink READ updateLink NOTIFY updateLinkChanged)
    Q_PROPERTY(QVariant activePromo READ activePromoValue NOTIFY activePromoChanged)
    Q_PROPERTY(
        QVariant cachedChannelLinks READ cachedChannelLinksValue NOTIFY cachedChannelLinksChanged)
    Q_PROPERTY(QString installedVersion READ installedVersion CONSTANT)

public:
    // Receives the servers of every applied configuration and whether it carried a list; the
    // settings store's applyRemoteServers.
    using ServerListReceiver =
        std::function<void(const QList<ServerConfig>& servers, bool hasServerList)>;
    // Fetches one configuration: fetchRemoteConfig, of the deployment's endpoint unless told
    // otherwise.
    using ConfigSource = std::function<QCoro::Task<std::optional<RemoteConfig>>()>;

    explicit AppControl(ServerListReceiver applyRemoteServers, ConfigSource source = {},
                        QObject* parent = nullptr);
    // The process's instance: the deployment's endpoint, servers handed to the shared
    // settings store.
    static AppControl& shared();
    // The source that fetches from `endpoint`.
    static ConfigSource fetchingFrom(RemoteConfigEndpoint endpoint);

    // Absent until a configuration has been fetched in this process; never cleared.
    const std::optional<RemoteConfig>& config() const { return m_config; }
    QVariant configValue() const;

    // A configuration names a later version than the installed one.
    bool updateAvailable() const;
    // The configuration's update address, or an empty URL when there is none or it does not
    // parse.
    QUrl updateLink() const;
    // The promotion, while a configuration enables it.
    std::optional<PromoConfig> activePromo() const;
    QVariant activePromoValue() const;
    // The channel links stored by the last configuration that had a list, in this process or
    // an earlier one; nothing when none was stored or the stored value is unreadable.
    std::optional<QList<ChannelLink>> cachedChannelLinks() const;
    QVariant cachedChannelLinksValue() const;
    QString installedVersion() const;

    // Fetches the configuration and applies it when one arrives; on any failure everything
    // stays as it was. Of overlapping refreshes, a result never replaces that of a refresh
    // started later.
    QCoro::Task<> refresh();
    // The same for QML: refreshFinished() tells when it is done.
    Q_INVOKABLE void requestRefresh();
    // Publishes `config`, stores its channel links when it has a list, and hands its servers
    // over.
    void apply(const RemoteConfig& config);

signals:
    void configChanged();
    void updateAvailableChanged();
    void updateLinkChanged();
    void activePromoChanged();
    void cachedChannelLinksChanged();
    void refreshFinished();

private:
    ServerListReceiver m_applyRemoteServers;
    ConfigSource m_source;
    std::optional<RemoteConfig> m_config;
    quint64 m_refreshesStarted = 0;
    quint64 m_newestApplied = 0;
};

} // namespace kavo
