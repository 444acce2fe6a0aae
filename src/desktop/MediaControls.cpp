/*
 * Publishes the presenter's player on the session bus for desktop media controls: two adaptors sit
 * on a private object registered at objectPath under a service name. Values such as status, volume
 * and position are derived from the presenter's current controller and sound on each call.
 * followPlayer rewires their change signals when the player changes, and announceChanges compares
 * every value with the last set and sends one PropertiesChanged holding only what differs. Live
 * items report rate 1, position 0 and no seeking.
 */
#include "MediaControls.h"

#include "MprisPlayerAdaptor.h"
#include "MprisRootAdaptor.h"
#include "MprisValues.h"
#include "SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <algorithm>
#include <cmath>

namespace kavo::desktop {

namespace {

constexpr double slowest = 0.5;
constexpr double fastest = 2.0;

} // namespace

MediaControls::MediaControls(ui::PlayerPresenter& presenter, QObject* parent)
    : QObject(parent)
    , m_presenter(presenter)
    , m_object(std::make_unique<QObject>()) {
    // The adaptors attach to m_object, which is what gets registered with ExportAdaptors, so only
    // their interfaces appear on the bus.
    new MprisRootAdaptor(m_object.get(), *this);
    new MprisPlayerAdaptor(m_object.get(), *this);

    connect(&presenter, &ui::PlayerPresenter::playerChanged, this, &MediaControls::followPlayer);
    connect(&presenter, &ui::PlayerPresenter::itemChanged, this, &MediaControls::announceChanges);
    connect(&presenter, &ui::PlayerPresenter::zapChanged, this, &MediaControls::announceChanges);
    // Runs before registration: it fills m_announced, and announceChanges sends nothing while
    // isPublished() is false.
    followPlayer();

    auto bus = sessionBus();
    // Without a session bus nothing is registered and m_busName stays empty.
    if (!bus)
        return;
    if (!bus->registerObject(QString::fromLatin1(objectPath), m_object.get(),
                             QDBusConnection::ExportAdaptors)) {
        qCWarning(desktopLog) << "the media controls could not be put on the bus:"
                              << bus->lastError().message();
        return;
    }
    // A second Kavo takes a name of its own, as the media controls' convention has it.
    for (const QString& name : {QString::fromLatin1(serviceName),
                                QString::fromLatin1(serviceName) + QStringLiteral(".instance") +
                                    QString::number(QCoreApplication::applicationPid())}) {
        // The first free name wins: the plain service name, then one suffixed with .instance and
        // this process's id.
        if (bus->registerService(name)) {
            m_busName = name;
            return;
        }
    }
    qCWarning(desktopLog) << "the media controls' bus name is taken:" << bus->lastError().message();
    // With neither name held, the object is taken off the bus again, so no half-published controls
    // remain.
    bus->unregisterObject(QString::fromLatin1(objectPath));
}

MediaControls::~MediaControls() {
    // Unregisters only what the constructor managed to publish.
    if (!isPublished())
        return;
    if (auto bus = sessionBus()) {
        bus->unregisterObject(QString::fromLatin1(objectPath));
        bus->unregisterService(m_busName);
    }
}

void MediaControls::followPlayer() {
    // Connections to the previous controller and sound are dropped first, so a replaced player
    // stops triggering announcements.
    for (const auto& connection : std::as_const(m_playerConnections))
        disconnect(connection);
    m_playerConnections.clear();
    if (auto* controller = m_presenter.controller()) {
        using player::VLCPlayerController;
        for (auto signal :
             {&VLCPlayerController::isPlayingChanged, &VLCPlayerController::stateChanged,
              &VLCPlayerController::hasErrorChanged, &VLCPlayerController::durationChanged,
              &VLCPlayerController::seekableChanged, &VLCPlayerController::rateChanged})
            m_playerConnections << connect(controller, signal, this,
                                           &MediaControls::announceChanges);
    }
    if (auto* sound = m_presenter.sound()) {
        for (auto signal :
             {&player::PlayerSound::volumeChanged, &player::PlayerSound::mutedChanged})
            m_playerConnections << connect(sound, signal, this, &MediaControls::announceChanges);
    }
    // Announces once after rewiring, so the new player's state is sent before it emits anything.
    announceChanges();
}

bool MediaControls::isLive() const {
    const auto& item = m_presenter.item();
    return item && playsAsLive(*item);
}

QString MediaControls::playbackStatus() const {
    const auto* controller = m_presenter.controller();
    return desktop::playbackStatus(controller != nullptr,
                                   controller ? controller->state() : player::PlayerState::idle,
                                   controller && controller->hasError());
}

QVariantMap MediaControls::metadata() const {
    const auto& item = m_presenter.item();
    if (!item)
        return {};
    const auto* controller = m_presenter.controller();
    return desktop::metadata(*item, controller ? controller->duration() : 0);
}

double MediaControls::rate() const {
    const auto* controller = m_presenter.controller();
    return controller ? controller->rate() : 1.0;
}

void MediaControls::setRate(double rate) {
    auto* controller = m_presenter.controller();
    if (!controller || isLive() || !std::isfinite(rate))
        return;
    controller->setPlaybackRate(float(std::clamp(rate, slowest, fastest)));
}

double MediaControls::volume() const {
    if (const auto* sound = m_presenter.sound())
        return sound->isMuted() ? 0.0 : sound->volume() / 100.0;
    const auto* controller = m_presenter.controller();
    return controller ? controller->volume() / 100.0 : 1.0;
}

void MediaControls::setVolume(double volume) {
    if (!std::isfinite(volume))
        return;
    // Clamps and rounds to a 0–100 level, so 0.456 gives 46 and 1.5 gives 100; the sound object,
    // when present, takes it in place of the controller.
    const int level = int(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
    if (auto* sound = m_presenter.sound())
        sound->setVolume(level);
    else if (auto* controller = m_presenter.controller())
        controller->setVolume(level);
}

qint64 MediaControls::position() const {
    const auto* controller = m_presenter.controller();
    if (!controller || isLive())
        return 0;
    return positionMicroseconds(controller->position(), controller->duration());
}

double MediaControls::minimumRate() const {
    return isLive() ? 1.0 : slowest;
}

double MediaControls::maximumRate() const {
    return isLive() ? 1.0 : fastest;
}

bool MediaControls::canZap() const {
    return m_presenter.canZap();
}

bool MediaControls::canPlay() const {
    const auto* controller = m_presenter.controller();
    return controller && !controller->hasError();
}

bool MediaControls::canSeek() const {
    const auto* controller = m_presenter.controller();
    return controller && !isLive() && !controller->hasError() && controller->isSeekable();
}

void MediaControls::play() {
    auto* controller = m_presenter.controller();
    // The controller offers only a toggle, so play and pause check the current state first, which
    // makes repeated calls harmless.
    if (controller && !controller->isPlaying())
        controller->togglePlayPause();
}

void MediaControls::pause() {
    auto* controller = m_presenter.controller();
    if (controller && controller->isPlaying())
        controller->togglePlayPause();
}

void MediaControls::playPause() {
    if (auto* controller = m_presenter.controller())
        controller->togglePlayPause();
}

void MediaControls::stop() {
    m_presenter.close();
}

void MediaControls::zap(int step) {
    m_presenter.zap(step);
}

std::optional<qint64> MediaControls::seekBy(qint64 offset) {
    auto* controller = m_presenter.controller();
    if (!controller || !canSeek() || offset == 0)
        return std::nullopt;
    // The landing point is the current position plus offset, clamped between zero and the duration
    // times 1000. The skip itself is given in seconds, so an offset of 10,000,000 skips 10
    // seconds.
    const qint64 length = controller->duration() * 1000;
    const qint64 landed = std::clamp(position() + offset, qint64(0), length);
    if (offset > 0)
        controller->skipForward(double(offset) / 1e6);
    else
        controller->skipBackward(double(-offset) / 1e6);
    // The returned point is computed from the position before the skip, not read back from the
    // player.
    return landed;
}

std::optional<qint64> MediaControls::seekTo(const QDBusObjectPath& track, qint64 position) {
    auto* controller = m_presenter.controller();
    const auto& item = m_presenter.item();
    // A seek naming any track but the current item's is ignored.
    if (!controller || !item || !canSeek() || track != trackID(*item))
        return std::nullopt;
    const auto fraction = fractionAt(position, controller->duration());
    if (!fraction)
        return std::nullopt;
    // endScrub receives the position as a fraction of the duration, as fractionAt computes it; no
    // fraction means no seek.
    controller->endScrub(*fraction);
    return position;
}

// Next and previous both follow canZap, and pausing is allowed whenever playing is.
QVariantMap MediaControls::playerValues() const {
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Rate"), rate()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("MinimumRate"), minimumRate()},
        {QStringLiteral("MaximumRate"), maximumRate()},
        {QStringLiteral("CanGoNext"), canZap()},
        {QStringLiteral("CanGoPrevious"), canZap()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPlay()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void MediaControls::announceChanges() {
    const QVariantMap values = playerValues();
    QVariantMap changed;
    for (auto value = values.begin(); value != values.end(); ++value) {
        // A key missing from m_announced yields an invalid QVariant, so on the first call every
        // value counts as changed.
        if (m_announced.value(value.key()) != value.value())
            changed.insert(value.key(), value.value());
    }
    m_announced = values;
    if (changed.isEmpty() || !isPublished())
        return;
    QDBusMessage message = QDBusMessage::createSignal(
        QString::fromLatin1(objectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The PropertiesChanged arguments are the player interface, the map of changed values and an
    // empty list of invalidated names.
    message << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    if (auto bus = sessionBus())
        bus->send(message);
}

} // namespace kavo::desktop
