#include "ServerRows.h"

namespace kavo::db {

DBServer serverRow(const ServerConfig& server, qint64 sortIndex, const QDateTime& createdAt) {
    return {uuidText(server.id), server.name,      server.host, server.username, server.password,
            server.isBuiltIn,    server.isManaged, sortIndex,   createdAt};
}

std::optional<ServerConfig> serverFromRow(const DBServer& row) {
    const auto id = uuidFromText(row.id);
    if (!id)
        return std::nullopt;
    return ServerConfig{*id,          row.name,      row.host,     row.username,
                        row.password, row.isBuiltIn, row.isManaged};
}

} // namespace kavo::db
