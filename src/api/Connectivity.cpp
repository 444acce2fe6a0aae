#include "Connectivity.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace kavo {

SystemConnectivity::SystemConnectivity(QObject* parent)
    : Connectivity(parent) {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (auto* information = QNetworkInformation::instance()) {
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                [this] { Q_EMIT onlineChanged(isOnline()); });
    }
}

bool SystemConnectivity::isOnline() const {
    const auto* information = QNetworkInformation::instance();
    return !information ||
           information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

SystemConnectivity* SystemConnectivity::instance() {
    static SystemConnectivity* const connectivity =
        new SystemConnectivity(QCoreApplication::instance());
    return connectivity;
}

} // namespace kavo
