#pragma once

#include <QSettings>
#include <memory>

namespace kavo {

// The application's key-value preferences store, one file per user: the server selection,
// the appearance, the installation identifier and the small state of the stores. Every
// QSettings made here reads and writes the same file.
std::unique_ptr<QSettings> openPreferences();

} // namespace kavo
