#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// remote-config and stats: the operator's endpoints from the terminal.
QList<Command> remoteCommands();

} // namespace kavo::cli
