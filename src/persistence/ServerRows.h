#pragma once

#include "RecordQueries.h"
#include "model/ServerConfig.h"

#include <QDateTime>
#include <QList>

// The server list in the "server" table, as transaction bodies: the caller runs them inside
// its own transaction. A row holds the id as canonical UUID text and the list position as
// its sortIndex.

namespace kavo::db {

// The stored list, in order; a row whose id is not a UUID text is skipped.
QList<ServerConfig> readServers(Connection& db);

// Makes the stored list `servers`: the rows of servers no longer listed go, and with them
// their cached catalogues; every entry is saved at its position and keeps the time its row was
// first written (`now` for a new row).
void writeServers(Connection& db, const QList<ServerConfig>& servers, const QDateTime& now);

} // namespace kavo::db
