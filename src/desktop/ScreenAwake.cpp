/*
 * Follows the presenter's current controller and, while it plays, asks a desktop service for an
 * inhibit cookie. Control flows from followPlayer to update to request to granted, and letGo
 * releases the cookie. m_wanted, m_requesting, m_cookie and m_heldBy are shared by these steps, so
 * that at most one request is in flight and the release goes to the service that granted the
 * cookie. Service 0 is tried first, and service 1 only after service 0 answers with an error.
 */
#include "ScreenAwake.h"

#include "SessionBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <array>

namespace kavo::desktop {

bool wantsScreenAwake(bool hasPlayer, bool isPlaying, bool hasError) {
    return hasPlayer && isPlaying && !hasError;
}

// Index 0 is ScreenSaver and index 1 is PowerManagement; at() throws for any other index. m_heldBy
// is -1 only while no cookie is held, and letGo returns early in that case.
const ScreenAwake::Service& ScreenAwake::service(int index) {
    static const std::array<Service, 2> services{{
        {QStringLiteral("org.freedesktop.ScreenSaver"),
         QStringLiteral("/org/freedesktop/ScreenSaver"),
         QStringLiteral("org.freedesktop.ScreenSaver")},
        {QStringLiteral("org.freedesktop.PowerManagement"),
         QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
         QStringLiteral("org.freedesktop.PowerManagement.Inhibit")},
    }};
    return services.at(size_t(index));
}

ScreenAwake::ScreenAwake(ui::PlayerPresenter& presenter, QObject* parent)
    : QObject(parent)
    , m_presenter(presenter) {
    connect(&presenter, &ui::PlayerPresenter::playerChanged, this, &ScreenAwake::followPlayer);
    followPlayer();
}

// Clearing m_wanted first makes the release final, so a cookie still held is given back before the
// object goes.
ScreenAwake::~ScreenAwake() {
    m_wanted = false;
    letGo();
}

void ScreenAwake::followPlayer() {
    // The old controller's connections are dropped first, so that controller's signals can no
    // longer reach update.
    for (const auto& connection : std::as_const(m_playerConnections))
        disconnect(connection);
    m_playerConnections.clear();
    if (auto* controller = m_presenter.controller()) {
        using player::VLCPlayerController;
        // destroyed is queued, so update runs on a later turn of the event loop rather than from
        // inside the controller's destruction.
        m_playerConnections << connect(controller, &VLCPlayerController::isPlayingChanged, this,
                                       &ScreenAwake::update)
                            << connect(controller, &VLCPlayerController::hasErrorChanged, this,
                                       &ScreenAwake::update)
                            << connect(controller, &QObject::destroyed, this, &ScreenAwake::update,
                                       Qt::QueuedConnection);
    }
    update();
}

void ScreenAwake::update() {
    const auto* controller = m_presenter.controller();
    m_wanted = wantsScreenAwake(controller != nullptr, controller && controller->isPlaying(),
                                controller && controller->hasError());
    // A request starts only when no cookie is held and none is in flight; if one is pending, its
    // reply decides. When playing is no longer wanted, any held cookie is released.
    if (m_wanted && !m_cookie && !m_requesting)
        request(0);
    else if (!m_wanted)
        letGo();
}

void ScreenAwake::request(int serviceIndex) {
    auto bus = sessionBus();
    if (!bus)
        return;
    const Service& target = service(serviceIndex);
    QDBusMessage call = QDBusMessage::createMethodCall(target.name, target.path, target.interface,
                                                       QStringLiteral("Inhibit"));
    // Inhibit takes an application name and a reason, and answers a uint cookie that UnInhibit
    // later needs.
    call << QStringLiteral("Kavo") << QStringLiteral("Playing a stream");
    m_requesting = true;
    // The watcher is a child of this object and is freed in granted with deleteLater.
    auto* watcher = new QDBusPendingCallWatcher(bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, serviceIndex](QDBusPendingCallWatcher* finished) {
                granted(finished, serviceIndex);
            });
}

void ScreenAwake::granted(QDBusPendingCallWatcher* call, int serviceIndex) {
    call->deleteLater();
    m_requesting = false;
    const QDBusPendingReply<uint> reply = *call;
    // A failure from ScreenSaver falls through to PowerManagement. A failure from both is logged
    // at most once per object, and nothing is retried until update asks again.
    if (reply.isError()) {
        if (serviceIndex == 0) {
            request(1);
            return;
        }
        if (!m_saidUnavailable) {
            m_saidUnavailable = true;
            qCInfo(desktopLog).noquote()
                << "the screen may blank during playback: neither the screen saver nor power "
                   "management takes a hold ("
                << reply.error().message() << ")";
        }
        return;
    }
    // m_heldBy records which service gave the cookie, because UnInhibit must go to that same
    // service.
    m_cookie = reply.value();
    m_heldBy = serviceIndex;
    emit heldChanged();
    // Paused, failed or closed while the request was on its way.
    if (!m_wanted)
        letGo();
}

void ScreenAwake::letGo() {
    if (!m_cookie)
        return;
    // The cookie and service are copied and the state is cleared before sending, so isHeld is
    // already false when heldChanged fires and a repeated call returns early. Without a bus the
    // cookie is only forgotten.
    const uint cookie = *m_cookie;
    const Service& target = service(m_heldBy);
    m_cookie.reset();
    m_heldBy = -1;
    if (auto bus = sessionBus()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            target.name, target.path, target.interface, QStringLiteral("UnInhibit"));
        call << cookie;
        bus->send(call);
    }
    emit heldChanged();
}

} // namespace kavo::desktop
