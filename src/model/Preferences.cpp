/*
 * Makes a new QSettings over the user-scope native preferences, named "Kavo" and bundleIdentifier;
 * the caller owns it.
 */
#include "Preferences.h"

#include "model/AppInfo.h"

namespace kavo {

std::unique_ptr<QSettings> openPreferences() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kavo"),
                                       QString::fromLatin1(bundleIdentifier));
}

} // namespace kavo
