#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>

namespace kavo::test {

// What a fake service was asked: the holds it granted (by cookie) and those let go.
struct InhibitLog {
    QList<uint> granted;
    QList<uint> released;
    QStringList reasons;
};

// The desktop's screen saver, on a bus connection of its own so that the application's calls
// cross the bus as they would to the real one.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    FakeScreenSaver();
    ~FakeScreenSaver() override;
    bool isRegistered() const { return m_registered; }

    InhibitLog log;

public slots:
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};

// Power management's older interface for the same holds.
class FakePowerManagement : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PowerManagement.Inhibit")

public:
    FakePowerManagement();
    ~FakePowerManagement() override;
    bool isRegistered() const { return m_registered; }

    InhibitLog log;

public slots:
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};

} // namespace kavo::test
