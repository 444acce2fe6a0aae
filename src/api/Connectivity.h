#pragma once

#include <QObject>

class QUrl;

namespace kavo {

// Whether the system can reach an address as far as it knows. Requests wait while it cannot.
class Connectivity : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool reaches(const QUrl& url) const = 0;

Q_SIGNALS:
    void onlineChanged(bool online);
};

// The system's view through QNetworkInformation. Without a backend, or while the backend does
// not know, the system counts as online and transport failures are reported as they come.
// The loopback host is always reachable, network or not.
class SystemConnectivity final : public Connectivity {
    Q_OBJECT
public:
    explicit SystemConnectivity(QObject* parent = nullptr);
    bool reaches(const QUrl& url) const override;

    // One per process, made on first use on the main thread.
    static SystemConnectivity* instance();
};

} // namespace kavo
