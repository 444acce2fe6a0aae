#pragma once

#include "Migrator.h"

namespace kavo::db {

// The schema's steps, in the order they apply. The first, "initial", creates the eight tables
// and then the five indexes; its date columns default to the moment it runs, written into the
// definitions as a literal in the stored form. The second, "guide", adds the programme guide's
// tables (GuideSchema.h). A later change of the schema (a new stored
// field's column) is a new step at the end, never an edit of an applied one.
Migrator schemaMigrations();

} // namespace kavo::db
