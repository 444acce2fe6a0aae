#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// start and sync: the library's load pipeline, phase by phase; list and search: the cached
// catalogue through the catalogue filter.
QList<Command> libraryCommands();

} // namespace kavo::cli
