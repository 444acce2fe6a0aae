#pragma once

#include <QObject>
#include <QSizeF>
#include <memory>

namespace kavo::player {

class PiPWindowControl;
class VLCPiPMediaController;
class VideoFrames;

// A view the engine's video is drawn into: the video item on screen, or a headless sink.
// Implemented by QObjects, which the player controller accepts through qobject_cast.
class VideoContainer {
public:
    virtual ~VideoContainer();

    // Shows the engine's pictures from now on, filling the container as it resizes.
    virtual void showFrames(std::shared_ptr<VideoFrames> frames) = 0;
    virtual QSizeF bounds() const = 0;
    // The floating window that can show the same pictures, or null where there is none.
    virtual std::shared_ptr<PiPWindowControl>
    makeWindowControl(std::shared_ptr<VLCPiPMediaController> mediaController,
                      std::shared_ptr<VideoFrames> frames) = 0;
};

} // namespace kavo::player

#define KavoVideoContainer_iid "app.kavo.player.VideoContainer"
Q_DECLARE_INTERFACE(kavo::player::VideoContainer, KavoVideoContainer_iid)
