#pragma once

namespace kavo::panel {

// Turns SIGTERM and SIGINT into QCoreApplication::quit(), so the panel ends its event loop
// and exits normally. Call once, after the application object exists.
void quitOnTerminationSignals();

} // namespace kavo::panel
