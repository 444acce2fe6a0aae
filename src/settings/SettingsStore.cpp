/*
 * Keeps the server list in the database and the selection and appearance in the preferences, with
 * a copy of each in memory. The constructor loads the list, seeding it with the built-in servers
 * when it is empty, and then restores the selection. The setters and applyRemoteServers change the
 * memory state first and emit a signal only on a real change. They then write the list through
 * persistServers and the preferences through writePreferences. Database failures are logged and
 * leave the memory state in charge.
 */
#include "SettingsStore.h"

#include "model/AppConfig.h"
#include "model/Preferences.h"
#include "persistence/ServerRows.h"
#include "persistence/StoreLog.h"

#include <QSet>

namespace kavo {
namespace {

Q_LOGGING_CATEGORY(settingsLog, "kavo.settings")

using db::Connection;

QList<ServerConfig> readServers(AppDatabase& database) {
    try {
        return database.dbWriter().read([](Connection& db) { return db::readServers(db); });
    } catch (const std::exception& error) {
        // An unreadable list counts as none: the built-in servers take its place.
        logStoreFailure(settingsLog(), "[Kavo] server list read failed: ", error);
    }
    return {};
}

std::optional<ServerConfig> entryWithID(const QList<ServerConfig>& servers, const QUuid& id) {
    for (const ServerConfig& server : servers) {
        if (server.id == id)
            return server;
    }
    return std::nullopt;
}

// The key for deduplication: the same host with the same user name counts as one server, whatever
// the ids.
QString hostAndUser(const ServerConfig& server) {
    return server.host + u'|' + server.username;
}

} // namespace

SettingsStore::SettingsStore(AppDatabase& database, std::unique_ptr<QSettings> preferences,
                             const QList<ServerConfig>& builtInServers, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_defaults(std::move(preferences)) {
    m_appearance = appearanceFromRaw(m_defaults->value(appearanceKey).toString());

    // An empty or unreadable table is seeded with the built-in servers and written back, so a
    // later start reads them from the database.
    m_servers = readServers(m_database);
    if (m_servers.isEmpty()) {
        m_servers = builtInServers;
        persistServers();
    }

    // A stored id is kept only if it names a current entry; otherwise the first entry is selected.
    // With no entries, a new random id is used, which selectedServer resolves to nothing. Nothing
    // is written to the preferences here.
    const auto stored = uuidFromText(m_defaults->value(selectedKey).toString());
    if (stored && entryWithID(m_servers, *stored))
        m_selectedServerID = *stored;
    else if (!m_servers.isEmpty())
        m_selectedServerID = m_servers.first().id;
    else
        m_selectedServerID = QUuid::createUuid();
}

SettingsStore& SettingsStore::shared() {
    // Created on first use and never deleted.
    static SettingsStore* store =
        new SettingsStore(AppDatabase::shared(), openPreferences(), builtInServers());
    return *store;
}

void SettingsStore::setSelectedServerID(const QUuid& id) {
    select(id);
    writePreferences();
}

void SettingsStore::setAppearance(Appearance appearance) {
    // The preferences are written even when the appearance is unchanged.
    if (m_appearance != appearance) {
        m_appearance = appearance;
        emit appearanceChanged();
    }
    writePreferences();
}

std::optional<ServerConfig> SettingsStore::selectedServer() const {
    if (const auto selected = entryWithID(m_servers, m_selectedServerID))
        return selected;
    if (m_servers.isEmpty())
        return std::nullopt;
    return m_servers.first();
}

void SettingsStore::applyRemoteServers(const QList<ServerConfig>& remote, bool hasServerList) {
    // With no list in the document and no remote servers, nothing changes. An explicitly empty
    // list (hasServerList true) still removes every managed entry.
    if (!hasServerList && remote.isEmpty())
        return;

    // Remote entries come first, then the user's unmanaged entries in their stored order; every
    // managed entry stored now is dropped.
    QList<ServerConfig> candidates = remote;
    for (const ServerConfig& server : m_servers) {
        if (!server.isManaged)
            candidates.append(server);
    }
    QList<ServerConfig> remaining;
    QSet<QString> seen;
    // The first entry for each host and user is kept, so a remote server wins over a user's own
    // entry for the same account. For example, remote {h1,u} and local {h1,u} leave only the
    // remote one.
    for (const ServerConfig& server : candidates) {
        if (!seen.contains(hostAndUser(server))) {
            seen.insert(hostAndUser(server));
            remaining.append(server);
        }
    }

    // When the selected id disappears, the choice falls to the surviving entry with the old
    // entry's host and user (its id may differ). Failing that it takes the first entry, and
    // failing that a new random id.
    QUuid selection = m_selectedServerID;
    if (!entryWithID(remaining, selection)) {
        const auto old = entryWithID(m_servers, selection);
        std::optional<QUuid> same;
        for (const ServerConfig& server : remaining) {
            // Checking !same keeps the first match.
            if (old && !same && server.host == old->host && server.username == old->username)
                same = server.id;
        }
        if (same)
            selection = *same;
        else if (!remaining.isEmpty())
            selection = remaining.first().id;
        else
            selection = QUuid::createUuid();
    }

    // The lists are compared entry by entry, so a reordering alone also emits serversChanged. The
    // database is written in either case.
    if (m_servers != remaining) {
        m_servers = remaining;
        emit serversChanged();
    }
    persistServers();
    // serversChanged goes out before the selection moves, so its handlers may still see the old
    // id; selectedServer resolves that id to the first entry.
    select(selection);
    writePreferences();
}

void SettingsStore::select(const QUuid& id) {
    if (m_selectedServerID != id) {
        m_selectedServerID = id;
        emit selectedServerIDChanged();
    }
}

void SettingsStore::writePreferences() {
    m_defaults->setValue(selectedKey, uuidText(m_selectedServerID));
    m_defaults->setValue(appearanceKey, rawValue(m_appearance));
    // sync() writes the file now instead of leaving it to QSettings.
    m_defaults->sync();
}

void SettingsStore::persistServers() {
    try {
        m_database.dbWriter().write([this](Connection& db) {
            // The whole current list is passed to writeServers together with the current UTC time.
            db::writeServers(db, m_servers, QDateTime::currentDateTimeUtc());
        });
    } catch (const std::exception& error) {
        // The list in memory stays authoritative; the next successful write brings the
        // table in line.
        logStoreFailure(settingsLog(), "[Kavo] server list write failed: ", error);
    }
}

} // namespace kavo
