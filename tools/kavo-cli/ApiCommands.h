#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// fetch, catalog and url: the panel client from the terminal.
QList<Command> apiCommands();

} // namespace kavo::cli
