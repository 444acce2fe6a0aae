#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// servers, select, cache, fav, watch, resume, history and continue: what Kavo remembers.
QList<Command> storeCommands();

} // namespace kavo::cli
