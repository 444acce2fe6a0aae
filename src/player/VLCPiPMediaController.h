#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

struct libvlc_media_player_t;

namespace kavo::player {

// Answers the picture-in-picture window's own buttons and progress display. It holds the
// player weakly, so it never keeps it alive; once the player is gone it gives fixed answers.
// Safe to call from any thread.
class VLCPiPMediaController {
public:
    explicit VLCPiPMediaController(std::weak_ptr<libvlc_media_player_t> player);

    void play();
    void pause();
    // Jumps by `offsetMs` (backward when negative), then calls `completion`, also without a
    // player.
    void seekBy(qint64 offsetMs, const std::function<void()>& completion);
    // The current media's length, 0 without media or player.
    qint64 mediaLength() const;
    qint64 mediaTime() const;
    bool isMediaSeekable() const;
    bool isMediaPlaying() const;

private:
    std::weak_ptr<libvlc_media_player_t> m_player;
};

// A relative jump by `seconds`, forward when positive: from the current time, never before the
// start. Does nothing while the time is unknown.
void jumpBy(libvlc_media_player_t* player, double seconds);

} // namespace kavo::player
