#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>

namespace kavo::test {

// A desktop service that grants holds on the screen, on a bus connection of its own so that
// the application's calls cross the bus as they would to the real one. It logs the holds it
// granted (by cookie) and those let go.
class FakeHoldService : public QObject {
    Q_OBJECT

public:
    ~FakeHoldService() override;
    bool isRegistered() const { return m_registered; }

    QList<uint> granted;
    QList<uint> released;
    QStringList reasons;

protected:
    FakeHoldService(const QString& connection, const QString& service, const QString& path);
    // Registers the finished object; called by the services' own constructors.
    void publish();
    uint grant(const QString& application, const QString& reason);
    void release(uint cookie) { released.append(cookie); }

private:
    QString m_connection;
    QString m_service;
    QString m_path;
    QDBusConnection m_bus;
    bool m_registered = false;
};

// The desktop's screen saver.
class FakeScreenSaver : public FakeHoldService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    FakeScreenSaver();

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        return grant(application, reason);
    }
    void UnInhibit(uint cookie) { release(cookie); }
};

// Power management's older interface for the same holds.
class FakePowerManagement : public FakeHoldService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PowerManagement.Inhibit")

public:
    FakePowerManagement();

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        return grant(application, reason);
    }
    void UnInhibit(uint cookie) { release(cookie); }
};

} // namespace kavo::test
