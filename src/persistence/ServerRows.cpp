/*
 * Reads the server list from its table, and writes it back by deleting unlisted rows and then
 * saving each entry in list order.
 */
#include "ServerRows.h"

#include "DatabaseRecords.h"

#include <QHash>
#include <QSet>

namespace kavo::db {

QList<ServerConfig> readServers(Connection& db) {
    QList<ServerConfig> servers;
    forEachRow<DBServer>(db, {}, "sortIndex", [&](DBServer&& row) {
        if (const auto id = uuidFromText(row.id)) {
            servers.append({*id, std::move(row.name), std::move(row.host), std::move(row.username),
                            std::move(row.password), row.isBuiltIn, row.isManaged});
        }
    });
    return servers;
}

void writeServers(Connection& db, const QList<ServerConfig>& servers, const QDateTime& now) {
    // Creation times are read before any row is deleted or saved, so a server that stays in the
    // list keeps its first time.
    QHash<QString, QDateTime> createdAt;
    for (const DBServer& row : fetchAll<DBServer>(db))
        createdAt.insert(row.id, row.createdAt);
    QSet<QString> kept;
    for (const ServerConfig& server : servers)
        kept.insert(uuidText(server.id));
    for (auto it = createdAt.cbegin(); it != createdAt.cend(); ++it) {
        if (!kept.contains(it.key()))
            deleteOne<DBServer>(db, {it.key()});
    }
    // One prepared upsert is reused for every entry.
    auto save = saver<DBServer>(db);
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const ServerConfig& server = servers[i];
        const QString id = uuidText(server.id);
        // The list index becomes sortIndex, which readServers orders by.
        save({id, server.name, server.host, server.username, server.password, server.isBuiltIn,
              server.isManaged, i, createdAt.value(id, now)});
    }
}

} // namespace kavo::db
