#include "SessionBus.h"

#include <QDBusError>

namespace kavo::desktop {

Q_LOGGING_CATEGORY(desktopLog, "kavo.desktop")

std::optional<QDBusConnection> sessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        return bus;
    // Asked again by every part that wants the bus; the answer does not change.
    static const bool said = [&bus] {
        qCInfo(desktopLog).noquote()
            << "no session bus (" + bus.lastError().message() +
                   "): media keys, the desktop's media controls and keeping the screen awake "
                   "are off";
        return true;
    }();
    Q_UNUSED(said);
    return std::nullopt;
}

} // namespace kavo::desktop
