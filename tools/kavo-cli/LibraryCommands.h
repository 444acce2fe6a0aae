#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// start and sync: the library's load pipeline, phase by phase.
QList<Command> libraryCommands();

} // namespace kavo::cli
