#include "FakeScreenSaver.h"

namespace kavo::test {

FakeHoldService::FakeHoldService(const QString& connection, const QString& service,
                                 const QString& path)
    : m_connection(connection)
    , m_service(service)
    , m_path(path)
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {}

FakeHoldService::~FakeHoldService() {
    m_bus.unregisterService(m_service);
    m_bus.unregisterObject(m_path);
    QDBusConnection::disconnectFromBus(m_connection);
}

void FakeHoldService::publish() {
    m_registered = m_bus.registerObject(m_path, this, QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(m_service);
}

uint FakeHoldService::grant(const QString& application, const QString& reason) {
    const uint cookie = 100 + uint(granted.size());
    granted.append(cookie);
    reasons.append(application + QStringLiteral(": ") + reason);
    return cookie;
}

FakeScreenSaver::FakeScreenSaver()
    : FakeHoldService(QStringLiteral("fake-screensaver"),
                      QStringLiteral("org.freedesktop.ScreenSaver"),
                      QStringLiteral("/org/freedesktop/ScreenSaver")) {
    publish();
}

FakePowerManagement::FakePowerManagement()
    : FakeHoldService(QStringLiteral("fake-power-management"),
                      QStringLiteral("org.freedesktop.PowerManagement"),
                      QStringLiteral("/org/freedesktop/PowerManagement/Inhibit")) {
    publish();
}

} // namespace kavo::test
