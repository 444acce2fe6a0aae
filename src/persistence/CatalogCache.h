#pragma once

#include "RecordQueries.h"
#include "model/CatalogSnapshot.h"

#include <QString>

// The cached catalogues in the database, one per server, as transaction bodies: the caller
// runs them inside its own transaction.

namespace kavo::db {

// Replaces the cached catalogue of `serverID` with `snapshot`; does nothing when the server
// has no row. Within a list the first of two items with the same id is kept; an absent
// account leaves the stored one as it was.
void writeCatalog(Connection& db, const CatalogSnapshot& snapshot, const QString& serverID);

// The cached catalogue of a server, in stored order (empty when nothing is cached), read as two
// parts that two connections seeing the same committed state can read at once: the first
// holds the channels, the first half of the films, the categories and the account; the
// second the remaining films and the series.
enum class CatalogPart { first, second };
CatalogSnapshot readCatalogPart(Connection& db, const QString& serverID, CatalogPart part);
CatalogSnapshot joinCatalogParts(CatalogSnapshot first, CatalogSnapshot second);

// Deletes the cached catalogue of every server; servers, favourites and history stay.
void clearCatalogs(Connection& db);

} // namespace kavo::db
