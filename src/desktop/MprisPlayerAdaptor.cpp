/*
 * Forwards each read, write and call of the org.mpris.MediaPlayer2.Player interface to
 * MediaControls, which is held by reference and so must outlive the adaptor. Some bus properties
 * share one answer: CanGoNext and CanGoPrevious both read canZap, and CanPlay and CanPause both
 * read canPlay. Only the two seek methods do more than pass a call on. They emit Seeked with the
 * landing position that MediaControls returns, and emit nothing when it returns none.
 */
#include "MprisPlayerAdaptor.h"

#include "MediaControls.h"

namespace kavo::desktop {

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, MediaControls& controls)
    : QDBusAbstractAdaptor(object)
    , m_controls(controls) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_controls.playbackStatus();
}
double MprisPlayerAdaptor::rate() const {
    return m_controls.rate();
}
void MprisPlayerAdaptor::setRate(double rate) {
    m_controls.setRate(rate);
}
QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_controls.metadata();
}
double MprisPlayerAdaptor::volume() const {
    return m_controls.volume();
}
void MprisPlayerAdaptor::setVolume(double volume) {
    m_controls.setVolume(volume);
}
qlonglong MprisPlayerAdaptor::position() const {
    return m_controls.position();
}
double MprisPlayerAdaptor::minimumRate() const {
    return m_controls.minimumRate();
}
double MprisPlayerAdaptor::maximumRate() const {
    return m_controls.maximumRate();
}
bool MprisPlayerAdaptor::canGoNext() const {
    return m_controls.canZap();
}
bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_controls.canZap();
}
bool MprisPlayerAdaptor::canPlay() const {
    return m_controls.canPlay();
}
bool MprisPlayerAdaptor::canPause() const {
    return m_controls.canPlay();
}
bool MprisPlayerAdaptor::canSeek() const {
    return m_controls.canSeek();
}

// Next passes a step of +1 to zap, and Previous passes -1; what a step reaches is decided by
// MediaControls.
void MprisPlayerAdaptor::Next() {
    m_controls.zap(1);
}
void MprisPlayerAdaptor::Previous() {
    m_controls.zap(-1);
}
void MprisPlayerAdaptor::Pause() {
    m_controls.pause();
}
void MprisPlayerAdaptor::PlayPause() {
    m_controls.playPause();
}
void MprisPlayerAdaptor::Stop() {
    m_controls.stop();
}
void MprisPlayerAdaptor::Play() {
    m_controls.play();
}
// Seeked goes out only when seekBy reports where playback landed, so a seek that moved nothing,
// for instance with no player, announces no position.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
    if (const auto landed = m_controls.seekBy(offset))
        emit Seeked(*landed);
}
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    if (const auto landed = m_controls.seekTo(trackId, position))
        emit Seeked(*landed);
}
// No scheme is supported (SupportedUriSchemes is empty), so nothing is opened.
void MprisPlayerAdaptor::OpenUri(const QString&) {}

} // namespace kavo::desktop
