/*
 * Gathers what the settings screen shows from three optional sources: the library (account, server
 * switching, cache), the settings store (servers and selection) and the app control (configuration
 * and cached links). Each setter drops the old source's connections, connects the new source's
 * change signals to updateRows or updateLinks, and recomputes at once. The update methods compare
 * against the stored list and emit only on change. The QVariantList getters build fresh maps from
 * the stored lists on every read.
 */
#include "SettingsState.h"

#include "settings/Deployment.h"

#include <algorithm>

namespace kavo::ui {

SettingsState::SettingsState(QObject* parent)
    : QObject(parent)
    , m_builtInLinks(Deployment::current().channelLinks) {
    updateLinks();
}

void SettingsState::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    // There is a single connection, and dropping it keeps a replaced library from updating the
    // rows.
    disconnect(m_accountConnection);
    m_library = library;
    if (library) {
        m_accountConnection =
            connect(library, &LibraryViewModel::accountChanged, this, &SettingsState::updateRows);
    }
    emit libraryChanged();
    updateRows();
}

void SettingsState::setSettings(SettingsStore* settings) {
    if (m_settings == settings)
        return;
    for (const auto& connection : std::as_const(m_settingsConnections))
        disconnect(connection);
    m_settingsConnections.clear();
    m_settings = settings;
    if (settings) {
        // Both signals feed both slots, so a change to the server list or the selection recomputes
        // the account rows and announces the server values again.
        for (auto signal :
             {&SettingsStore::serversChanged, &SettingsStore::selectedServerIDChanged}) {
            m_settingsConnections.append(
                connect(settings, signal, this, &SettingsState::updateRows));
            m_settingsConnections.append(
                connect(settings, signal, this, &SettingsState::serversChanged));
        }
    }
    emit settingsChanged();
    // Emitted without a check, since the server values depend on the store just set.
    emit serversChanged();
    updateRows();
}

void SettingsState::setAppControl(AppControl* appControl) {
    if (m_appControl == appControl)
        return;
    for (const auto& connection : std::as_const(m_appControlConnections))
        disconnect(connection);
    m_appControlConnections.clear();
    m_appControl = appControl;
    if (appControl) {
        for (auto signal : {&AppControl::configChanged, &AppControl::cachedChannelLinksChanged})
            m_appControlConnections.append(
                connect(appControl, signal, this, &SettingsState::updateLinks));
    }
    emit appControlChanged();
    updateLinks();
}

void SettingsState::setBuiltInLinks(QList<ChannelLink> links) {
    m_builtInLinks = std::move(links);
    updateLinks();
}

QVariantList SettingsState::channelLinks() const {
    QVariantList values;
    for (const ChannelLink& link : m_links)
        values.append(
            QVariantMap{{QStringLiteral("name"), link.name}, {QStringLiteral("url"), link.url}});
    return values;
}

QVariantList SettingsState::accountRowValues() const {
    QVariantList values;
    for (const LabeledValue& row : m_rows)
        values.append(QVariantMap{{QStringLiteral("label"), row.label},
                                  {QStringLiteral("value"), row.value}});
    return values;
}

QVariantList SettingsState::serverValues() const {
    QVariantList values;
    if (!m_settings)
        return values;
    for (const ServerConfig& server : m_settings->servers())
        values.append(QVariantMap{{QStringLiteral("id"), server.id.toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("name"), server.name}});
    return values;
}

// Returns -1 when there is no store, no selection, or when the selected id is not in the server
// list.
int SettingsState::selectedIndex() const {
    if (!m_settings)
        return -1;
    const std::optional<ServerConfig> selected = m_settings->selectedServer();
    if (!selected)
        return -1;
    const QList<ServerConfig>& servers = m_settings->servers();
    for (qsizetype i = 0; i < servers.size(); ++i) {
        if (servers[i].id == selected->id)
            return int(i);
    }
    return -1;
}

void SettingsState::updateLinks() {
    // Without an app control only the built-in links are considered, and they are still filtered
    // to absolute URLs.
    QList<ChannelLink> links =
        m_appControl ? channelLinksToShow(m_appControl->config(),
                                          m_appControl->cachedChannelLinks(), m_builtInLinks)
                     : channelLinksToShow(std::nullopt, std::nullopt, m_builtInLinks);
    if (links == m_links)
        return;
    m_links = std::move(links);
    emit channelLinksChanged();
}

void SettingsState::updateRows() {
    QList<LabeledValue> rows;
    if (m_settings && m_library)
        rows = accountRows(m_settings->selectedServer(), m_library->account(), QLocale());
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    emit accountRowsChanged();
}

void SettingsState::setSwitching(bool switching) {
    if (m_switching == switching)
        return;
    m_switching = switching;
    emit switchingChanged();
}

bool SettingsState::chooseServer(const QUuid& serverID) {
    if (!m_settings || !m_library)
        return false;
    const QList<ServerConfig>& servers = m_settings->servers();
    const auto found =
        std::find_if(servers.begin(), servers.end(),
                     [&](const ServerConfig& server) { return server.id == serverID; });
    // For an unknown id, or for the server already selected, nothing starts and false is returned.
    if (found == servers.end() || found->id == m_settings->selectedServerID())
        return false;
    // switching is set before the coroutine starts and is cleared when it ends, provided this
    // object still exists.
    setSwitching(true);
    switchTo(this, m_library, *found);
    return true;
}

QCoro::Task<> SettingsState::switchTo(QPointer<SettingsState> self,
                                      QPointer<LibraryViewModel> library, ServerConfig server) {
    co_await library->switchServer(std::move(server));
    // self is checked because this object may be destroyed while the switch is awaited.
    if (self)
        self->setSwitching(false);
}

void SettingsState::reload() {
    if (m_library)
        m_library->requestRetry();
}

void SettingsState::clearCache() {
    if (m_library)
        clearAndReload(this, m_library);
}

QCoro::Task<> SettingsState::clearAndReload(QPointer<SettingsState> self,
                                            QPointer<LibraryViewModel> library) {
    co_await library->store().clearCatalogCache();
    // The library is checked again after the first await because it may be gone by then;
    // clearFinished is emitted only if this object still exists.
    if (library)
        co_await library->retry();
    if (self)
        emit self->clearFinished();
}

} // namespace kavo::ui
