#pragma once

#include "VideoContainer.h"

#include <QObject>

namespace kavo::player {

// A container for playing without a display (kavo-cli probe, tests): it takes the engine's
// pictures into memory, where they can be counted and inspected, and offers no floating
// window, so picture in picture never becomes ready.
class HeadlessVideoContainer : public QObject, public VideoContainer {
    Q_OBJECT
    Q_INTERFACES(kavo::player::VideoContainer)

public:
    using QObject::QObject;

    void showFrames(std::shared_ptr<VideoFrames> frames) override;
    QSizeF bounds() const override;
    std::shared_ptr<PiPWindowControl>
    makeWindowControl(std::shared_ptr<VLCPiPMediaController> mediaController,
                      std::shared_ptr<VideoFrames> frames) override;

    // Pictures the engine delivered to the frames shown last.
    quint64 framesDrawn() const;
    const std::shared_ptr<VideoFrames>& frames() const { return m_frames; }

private:
    std::shared_ptr<VideoFrames> m_frames;
};

} // namespace kavo::player
