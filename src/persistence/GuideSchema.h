#pragma once

#include "RecordQueries.h"

namespace kavo::db {

// The programme guide's tables, added after the initial schema: each server's guides (one
// visible, perhaps a newer one being written), their programmes indexed for "channel at
// time", the guide fields of the server's live channels and the panel's clock.
void createGuideSchema(Connection& db);

inline constexpr char guideMigration[] = "guide";

} // namespace kavo::db
