#pragma once

#include <functional>

namespace kavo::player {

// The picture-in-picture window of the platform, as the engine hands it over once it has
// prepared one. Used on the main thread.
class PiPWindowControl {
public:
    // Called with true when picture in picture started, false when it stopped.
    using StateHandler = std::function<void(bool started)>;

    virtual ~PiPWindowControl();

    virtual void startPictureInPicture() = 0;
    virtual void stopPictureInPicture() = 0;
    // The playback state (playing, time) changed; the window redraws its controls.
    virtual void invalidatePlaybackState() = 0;
    virtual void setStateChangeHandler(StateHandler handler) = 0;
};

} // namespace kavo::player
