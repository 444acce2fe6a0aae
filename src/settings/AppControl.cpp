/*
 * Holds the latest remote configuration and derives the values the interface watches from it.
 * refresh awaits the source coroutine and passes a result to apply; apply compares each derived
 * value before and after, so each change signal fires only when its value changed, writes the
 * channel links to preferences when the configuration carries a list, and forwards the servers to
 * the receiver. Two counters keep an older fetch that finishes late from overwriting a newer one.
 */
#include "AppControl.h"

#include "ChannelLinkCache.h"
#include "ConfigValues.h"
#include "InstallReport.h"
#include "SettingsStore.h"
#include "VersionOrder.h"
#include "model/Preferences.h"

#include <QPointer>

namespace kavo {

AppControl::AppControl(ServerListReceiver applyRemoteServers, ConfigSource source, QObject* parent)
    : QObject(parent)
    , m_applyRemoteServers(std::move(applyRemoteServers))
    , m_source(source ? std::move(source) : ConfigSource([] { return fetchRemoteConfig(); })) {}

AppControl& AppControl::shared() {
    // Created on first use and never deleted, so the reference stays valid for the rest of the
    // process.
    static AppControl* control =
        new AppControl([](const QList<ServerConfig>& servers, bool hasServerList) {
            SettingsStore::shared().applyRemoteServers(servers, hasServerList);
        });
    return *control;
}

AppControl::ConfigSource AppControl::fetchingFrom(RemoteConfigEndpoint endpoint) {
    return [endpoint] { return fetchRemoteConfig(endpoint); };
}

QVariant AppControl::configValue() const {
    return m_config ? QVariant::fromValue(*m_config) : QVariant();
}

bool AppControl::updateAvailable() const {
    // An empty latestVersion counts as no update.
    return m_config && !m_config->app.latestVersion.isEmpty() &&
           isNewerVersion(m_config->app.latestVersion, installedVersion());
}

QUrl AppControl::updateLink() const {
    if (!m_config)
        return {};
    // A link that does not parse becomes an empty URL.
    return configValues::link(m_config->app.updateURL).value_or(QUrl());
}

std::optional<PromoConfig> AppControl::activePromo() const {
    if (!m_config || !m_config->promo.enabled)
        return std::nullopt;
    return m_config->promo;
}

QVariant AppControl::activePromoValue() const {
    const auto promo = activePromo();
    return promo ? QVariant::fromValue(*promo) : QVariant();
}

std::optional<QList<ChannelLink>> AppControl::cachedChannelLinks() const {
    // Read from preferences on every call; nothing is kept in this object.
    return loadChannelLinks(*openPreferences());
}

QVariant AppControl::cachedChannelLinksValue() const {
    const auto links = cachedChannelLinks();
    return links ? QVariant::fromValue(*links) : QVariant();
}

QString AppControl::installedVersion() const {
    return kavo::installedVersion();
}

QCoro::Task<> AppControl::refresh() {
    const QPointer<AppControl> self(this);
    // Example: refreshes 1 and 2 start, 2 finishes first and sets m_newestApplied to 2, and 1 is
    // then discarded because 1 < 2. The QPointer guards against this object being destroyed during
    // the await.
    const quint64 generation = ++m_refreshesStarted;
    const auto fetched = co_await m_source();
    if (!self || !fetched || generation < m_newestApplied)
        co_return;
    m_newestApplied = generation;
    apply(*fetched);
}

void AppControl::requestRefresh() {
    // self is a QPointer so that refreshFinished is emitted only if the object survived the
    // refresh.
    [](QPointer<AppControl> self) -> QCoro::Task<> {
        co_await self->refresh();
        if (self)
            emit self->refreshFinished();
    }(this);
}

void AppControl::apply(const RemoteConfig& config) {
    // Snapshots taken before m_config changes, so the comparisons below see exactly what differs.
    const bool wasUpdateAvailable = updateAvailable();
    const QUrl oldUpdateLink = updateLink();
    const auto oldPromo = activePromo();

    const bool changed = m_config != config;
    m_config = config;
    if (changed)
        emit configChanged();
    if (updateAvailable() != wasUpdateAvailable)
        emit updateAvailableChanged();
    if (updateLink() != oldUpdateLink)
        emit updateLinkChanged();
    if (activePromo() != oldPromo)
        emit activePromoChanged();

    if (config.hasChannelList) {
        const auto preferences = openPreferences();
        // Read before storing so that old and new can be compared; an unreadable stored value
        // counts as absent and therefore differs from any list.
        const auto stored = loadChannelLinks(*preferences);
        storeChannelLinks(*preferences, config.channels);
        if (stored != config.channels)
            emit cachedChannelLinksChanged();
    }
    // The servers go over even without a list; the receiver gets hasServerList to decide.
    if (m_applyRemoteServers)
        m_applyRemoteServers(config.servers, config.hasServerList);
}

} // namespace kavo
