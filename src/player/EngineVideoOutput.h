#pragma once

#include <QObject>
#include <memory>

struct libvlc_media_player_t;

namespace kavo::player {

class VLCPiPDrawable;
class VideoFrames;

// The part of the engine that libVLC 3 lacks on desktops: it makes a drawable the player's
// video output. Pictures go to memory and are shown in the drawable's container; once the
// first picture format is known, the drawable gets the container's floating-window control
// (on the main thread, where that window lives).
class EngineVideoOutput {
public:
    // Main thread. The player must be stopped before this object is destroyed.
    EngineVideoOutput(libvlc_media_player_t* player,
                      const std::shared_ptr<VLCPiPDrawable>& drawable);
    ~EngineVideoOutput();
    EngineVideoOutput(const EngineVideoOutput&) = delete;
    EngineVideoOutput& operator=(const EngineVideoOutput&) = delete;

    const std::shared_ptr<VideoFrames>& frames() const { return m_frames; }

private:
    std::shared_ptr<VideoFrames> m_frames;
    // Receives the hand-over posted from the engine's thread; gone with this object, which
    // drops hand-overs still queued.
    QObject m_mainThread;
};

} // namespace kavo::player
