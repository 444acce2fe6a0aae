#pragma once

#include "VLCEngine.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <mutex>

namespace kavo::player {

class PiPWindowControl;
class VLCPiPMediaController;
class VideoContainer;
class VideoFrames;

// What the engine draws into when picture in picture is wanted: the container view, plus the
// answers the engine asks of a picture-in-picture capable drawable. Created and released on
// the main thread; the ready callback may come from any thread.
class VLCPiPDrawable : public std::enable_shared_from_this<VLCPiPDrawable> {
public:
    using StateChange = std::function<void(bool started)>;
    using Ready = std::function<void()>;
    using ReadyCallback = std::function<void(std::shared_ptr<PiPWindowControl>)>;

    // `containerView` must implement VideoContainer.
    static std::shared_ptr<VLCPiPDrawable> create(QObject* containerView,
                                                  const MediaPlayerPtr& player);

    // Engine side.
    void addView(std::shared_ptr<VideoFrames> view);
    QSizeF bounds() const;
    const std::shared_ptr<VLCPiPMediaController>& mediaController() const {
        return m_pipMediaController;
    }
    // What the engine calls with its window control once picture in picture is prepared. It
    // holds the drawable weakly.
    ReadyCallback readyCallback();

    // Player-controller side.
    void setOnStateChange(StateChange callback);
    void setOnReady(Ready callback);
    std::shared_ptr<PiPWindowControl> windowControl() const;
    // The container, or null once it is gone.
    VideoContainer* container() const;

private:
    VLCPiPDrawable(QObject* containerView, const MediaPlayerPtr& player);
    void takeWindowControl(std::shared_ptr<PiPWindowControl> control);
    void reportStateChange(bool started);

    QPointer<QObject> m_containerView;
    std::shared_ptr<VLCPiPMediaController> m_pipMediaController;

    mutable std::mutex m_mutex;
    std::shared_ptr<PiPWindowControl> m_windowControl;
    StateChange m_onStateChange;
    Ready m_onReady;
};

} // namespace kavo::player
