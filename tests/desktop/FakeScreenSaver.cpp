#include "FakeScreenSaver.h"

namespace kavo::test {
namespace {

// Each fake gets a connection of its own, named after the service it plays.
QDBusConnection connectAs(const QString& name) {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

uint grant(InhibitLog& log, const QString& application, const QString& reason) {
    const uint cookie = 100 + uint(log.granted.size());
    log.granted.append(cookie);
    log.reasons.append(application + QStringLiteral(": ") + reason);
    return cookie;
}

} // namespace

FakeScreenSaver::FakeScreenSaver()
    : m_bus(connectAs(QStringLiteral("fake-screensaver"))) {
    m_registered = m_bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this,
                                        QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
}

FakeScreenSaver::~FakeScreenSaver() {
    m_bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-screensaver"));
}

uint FakeScreenSaver::Inhibit(const QString& application, const QString& reason) {
    return grant(log, application, reason);
}

void FakeScreenSaver::UnInhibit(uint cookie) {
    log.released.append(cookie);
}

FakePowerManagement::FakePowerManagement()
    : m_bus(connectAs(QStringLiteral("fake-power-management"))) {
    m_registered = m_bus.registerObject(QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                                        this, QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(QStringLiteral("org.freedesktop.PowerManagement"));
}

FakePowerManagement::~FakePowerManagement() {
    m_bus.unregisterService(QStringLiteral("org.freedesktop.PowerManagement"));
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-power-management"));
}

uint FakePowerManagement::Inhibit(const QString& application, const QString& reason) {
    return grant(log, application, reason);
}

void FakePowerManagement::UnInhibit(uint cookie) {
    log.released.append(cookie);
}

} // namespace kavo::test
