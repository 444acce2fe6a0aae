#pragma once

#include "DatabaseRecords.h"
#include "model/ServerConfig.h"

#include <optional>

namespace kavo::db {

// A server entry as its row: the id as canonical UUID text, the list position as sortIndex.
DBServer serverRow(const ServerConfig& server, qint64 sortIndex, const QDateTime& createdAt);
// Nothing for a row whose id is not a UUID text.
std::optional<ServerConfig> serverFromRow(const DBServer& row);

} // namespace kavo::db
