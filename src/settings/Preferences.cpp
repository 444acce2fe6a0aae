/*
 * Opens the per-user INI preferences file that is named after the bundle identifier.
 */
#include "Preferences.h"

#include "model/AppInfo.h"

namespace kavo {

std::unique_ptr<QSettings> openPreferences() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromUtf8(bundleIdentifier));
}

} // namespace kavo
