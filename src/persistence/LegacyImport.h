#pragma once

#include "DatabasePool.h"

#include <QSettings>
#include <QString>

namespace kavo::db {

// Earlier versions kept the server list, favourites and history in the preferences and the
// catalogues as JSON files in the "PELCache" directory of `cachesDirectory`. The first open
// of the database file copies them in, in one transaction, then marks the import done and
// removes that directory. A failed import leaves everything as it was, to run again at the
// next launch. The preference values themselves are never removed.
void importLegacyData(DatabasePool& pool, QSettings& preferences, const QString& cachesDirectory);

} // namespace kavo::db
