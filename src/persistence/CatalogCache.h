#pragma once

#include "CatalogSnapshot.h"
#include "RecordQueries.h"

#include <QString>

// The cached catalogues in the database, one per server, as transaction bodies: the caller
// runs them inside its own transaction.

namespace kavo::db {

// Replaces the cached catalogue of `serverID` with `snapshot`; does nothing when the server
// has no row. Within a list the first of two items with the same id is kept; an absent
// account leaves the stored one as it was.
void writeCatalog(Connection& db, const CatalogSnapshot& snapshot, const QString& serverID);

// The cached catalogue of `serverID` in stored order; the empty snapshot when there is none.
CatalogSnapshot readCatalog(Connection& db, const QString& serverID);

// Deletes the cached catalogue of every server; servers, favourites and history stay.
void clearCatalogs(Connection& db);

} // namespace kavo::db
