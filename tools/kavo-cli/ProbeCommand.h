#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// probe: plays a stream address headless and reports what the player published.
QList<Command> probeCommands();

} // namespace kavo::cli
