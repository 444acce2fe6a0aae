/*
 * Reports the system's network reachability through QNetworkInformation. The constructor loads the
 * default backend when none is loaded and forwards its changes as onlineChanged. reaches answers
 * for one address at a time, and instance makes a single object parented to the application.
 */
#include "Connectivity.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QUrl>

namespace kavo {

SystemConnectivity::SystemConnectivity(QObject* parent)
    : Connectivity(parent) {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (auto* information = QNetworkInformation::instance()) {
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    Q_EMIT onlineChanged(reachability !=
                                         QNetworkInformation::Reachability::Disconnected);
                });
    }
}

bool SystemConnectivity::reaches(const QUrl& url) const {
    const QString host = url.host();
    // A host named localhost, in any case, or a loopback address needs no network, so it counts as
    // reachable even while disconnected.
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
        return true;
    const auto* information = QNetworkInformation::instance();
    // Every state except Disconnected, Unknown included, counts as reachable.
    return !information ||
           information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

SystemConnectivity* SystemConnectivity::instance() {
    static SystemConnectivity* const connectivity =
        new SystemConnectivity(QCoreApplication::instance());
    return connectivity;
}

} // namespace kavo
