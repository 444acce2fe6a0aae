#pragma once

#include "Appearance.h"
#include "model/ServerConfig.h"
#include "persistence/AppDatabase.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QUuid>
#include <memory>
#include <optional>

namespace kavo {

// The user's settings: the panels Kavo can use (rows of the "server" table, in order), which
// one is selected, and the appearance (both in the preferences). The list starts from the
// built-in servers and is afterwards replaced in part by the operator's remote configuration;
// the user only chooses among the entries. Main thread only.
class SettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<kavo::ServerConfig> servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(QUuid selectedServerID READ selectedServerID WRITE setSelectedServerID NOTIFY
                   selectedServerIDChanged)
    Q_PROPERTY(kavo::appearance::Appearance appearance READ appearance WRITE setAppearance NOTIFY
                   appearanceChanged)

public:
    static inline const QString selectedKey = QStringLiteral("pel.selectedServer");
    static inline const QString appearanceKey = QStringLiteral("pel.appearance");

    // Reads the list from the database, or writes the built-in servers there when it holds
    // none, and restores the selection and appearance from the preferences.
    SettingsStore(AppDatabase& database, std::unique_ptr<QSettings> preferences,
                  const QList<ServerConfig>& builtInServers, QObject* parent = nullptr);
    static SettingsStore& shared();

    const QList<ServerConfig>& servers() const { return m_servers; }

    QUuid selectedServerID() const { return m_selectedServerID; }
    // Stores both preferences, also when the value does not change.
    void setSelectedServerID(const QUuid& id);

    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);

    // The selected entry; the first entry when the selection names none; nothing when the
    // list is empty.
    std::optional<ServerConfig> selectedServer() const;

    // The operator's server list replaces every managed entry; the user's own entries stay
    // behind it. A server that disappears loses its cached catalogue.
    void applyRemoteServers(const QList<ServerConfig>& remote, bool hasServerList);

signals:
    void serversChanged();
    void selectedServerIDChanged();
    void appearanceChanged();

private:
    void select(const QUuid& id);
    void writePreferences();
    void persistServers();

    AppDatabase& m_database;
    std::unique_ptr<QSettings> m_defaults;
    QList<ServerConfig> m_servers;
    QUuid m_selectedServerID;
    Appearance m_appearance = Appearance::light;
};

} // namespace kavo
