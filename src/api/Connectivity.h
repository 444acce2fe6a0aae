#pragma once

#include <QObject>

namespace kavo {

// Whether the system has a network connection. Requests wait while it reports none.
class Connectivity : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOnline() const = 0;

Q_SIGNALS:
    void onlineChanged(bool online);
};

// The system's view through QNetworkInformation. Without a backend, or while the backend does
// not know, the system counts as online and transport failures are reported as they come.
class SystemConnectivity final : public Connectivity {
    Q_OBJECT
public:
    explicit SystemConnectivity(QObject* parent = nullptr);
    bool isOnline() const override;

    // One per process, made on first use on the main thread.
    static SystemConnectivity* instance();
};

} // namespace kavo
