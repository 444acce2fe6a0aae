#pragma once

#include "RecordQueries.h"

#include <QDateTime>

namespace kavo::db {

// The migration that creates the whole schema: the eight tables, then the five indexes. The
// date columns default to `now`, written into the definitions as a literal in the stored form.
void createInitialSchema(Connection& db, const QDateTime& now);

inline constexpr char initialMigration[] = "initial";

} // namespace kavo::db
