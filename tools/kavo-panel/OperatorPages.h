#pragma once

#include "OperatorOptions.h"
#include "Router.h"

namespace kavo::panel {

// Adds /index.php when a configuration document is set, and
// /stats.php when reports are recorded (each one to the log, answered 200).
void addOperatorPages(Router& router, const OperatorOptions& options);

} // namespace kavo::panel
