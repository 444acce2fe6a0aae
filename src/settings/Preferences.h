#pragma once

#include <QSettings>
#include <memory>

namespace kavo {

// The application's key-value preferences ("pel.…" keys): one INI file named after the bundle
// identifier in the user's configuration directory, the same for the application and
// kavo-cli whatever their process names. Instances opened in one process share their data.
std::unique_ptr<QSettings> openPreferences();

} // namespace kavo
