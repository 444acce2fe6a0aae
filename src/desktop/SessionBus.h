#pragma once

#include <QDBusConnection>
#include <QLoggingCategory>
#include <optional>

namespace kavo::desktop {

Q_DECLARE_LOGGING_CATEGORY(desktopLog)

// The session bus, or none when the process has no usable one (no desktop session, a
// container): then the desktop's extras are off, and that is said once per process.
std::optional<QDBusConnection> sessionBus();

} // namespace kavo::desktop
