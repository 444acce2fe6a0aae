/*
 * Drives the libVLC player for the picture-in-picture window's buttons and progress display. Each
 * method first locks the weak player pointer and falls back to a fixed answer (0, seekable, not
 * playing) once it has expired.
 */
#include "VLCPiPMediaController.h"

#include <cmath>
#include <vlc/vlc.h>

namespace kavo::player {

void jumpBy(libvlc_media_player_t* player, double seconds) {
    const libvlc_time_t now = libvlc_media_player_get_time(player);
    if (now < 0)
        return;
    // Seconds become whole milliseconds: -10.0004 s gives -10000 ms; from 3000 ms that is -7000,
    // which is clamped to 0.
    const auto target = now + libvlc_time_t(std::llround(seconds * 1000.0));
    libvlc_media_player_set_time(player, std::max<libvlc_time_t>(0, target));
}

VLCPiPMediaController::VLCPiPMediaController(std::weak_ptr<libvlc_media_player_t> player)
    : m_player(std::move(player)) {}

void VLCPiPMediaController::play() {
    if (const auto player = m_player.lock())
        libvlc_media_player_play(player.get());
}

void VLCPiPMediaController::pause() {
    if (const auto player = m_player.lock())
        libvlc_media_player_set_pause(player.get(), 1);
}

void VLCPiPMediaController::seekBy(qint64 offsetMs, const std::function<void()>& completion) {
    if (const auto player = m_player.lock())
        jumpBy(player.get(), double(offsetMs) / 1000.0);
    if (completion)
        completion();
}

qint64 VLCPiPMediaController::mediaLength() const {
    const auto player = m_player.lock();
    if (!player)
        return 0;
    libvlc_media_t* media = libvlc_media_player_get_media(player.get());
    if (!media)
        return 0;
    qint64 length = libvlc_media_player_get_length(player.get());
    // When the player reports no positive length, the media's own duration is asked instead.
    if (length <= 0)
        length = libvlc_media_get_duration(media);
    // libvlc_media_player_get_media returns a new reference, released here on every path past the
    // null check.
    libvlc_media_release(media);
    return std::max<qint64>(0, length);
}

qint64 VLCPiPMediaController::mediaTime() const {
    const auto player = m_player.lock();
    return player ? std::max<qint64>(0, libvlc_media_player_get_time(player.get())) : 0;
}

bool VLCPiPMediaController::isMediaSeekable() const {
    const auto player = m_player.lock();
    return player ? libvlc_media_player_is_seekable(player.get()) != 0 : true;
}

bool VLCPiPMediaController::isMediaPlaying() const {
    const auto player = m_player.lock();
    return player ? libvlc_media_player_is_playing(player.get()) != 0 : false;
}

} // namespace kavo::player
