/*
 * Holds the container view weakly and passes the engine's frame views to it. The engine's ready
 * callback delivers a window control, which the drawable stores and wires so that its start and
 * stop reports come back through the drawable's own state-change callback. A mutex guards the
 * control and both callbacks, since the ready callback may arrive on any thread; each callback is
 * copied out under the lock and called after the lock is released.
 */
#include "VLCPiPDrawable.h"

#include "PiPWindowControl.h"
#include "VLCPiPMediaController.h"
#include "VideoContainer.h"

namespace kavo::player {

std::shared_ptr<VLCPiPDrawable> VLCPiPDrawable::create(QObject* containerView,
                                                       const MediaPlayerPtr& player) {
    // std::make_shared cannot reach the private constructor, so the shared pointer is built from
    // new; the drawable must be owned by a shared pointer for weak_from_this to work later.
    return std::shared_ptr<VLCPiPDrawable>(new VLCPiPDrawable(containerView, player));
}

VLCPiPDrawable::VLCPiPDrawable(QObject* containerView, const MediaPlayerPtr& player)
    : m_containerView(containerView)
    , m_pipMediaController(std::make_shared<VLCPiPMediaController>(player)) {}

VideoContainer* VLCPiPDrawable::container() const {
    return qobject_cast<VideoContainer*>(m_containerView.data());
}

void VLCPiPDrawable::addView(std::shared_ptr<VideoFrames> view) {
    if (VideoContainer* target = container())
        target->showFrames(std::move(view));
}

QSizeF VLCPiPDrawable::bounds() const {
    const VideoContainer* target = container();
    return target ? target->bounds() : QSizeF();
}

VLCPiPDrawable::ReadyCallback VLCPiPDrawable::readyCallback() {
    // Only a weak pointer is captured, so a control delivered after the drawable is released, or a
    // null control, is dropped.
    return [weak = weak_from_this()](std::shared_ptr<PiPWindowControl> control) {
        if (const auto drawable = weak.lock(); drawable && control)
            drawable->takeWindowControl(std::move(control));
    };
}

void VLCPiPDrawable::takeWindowControl(std::shared_ptr<PiPWindowControl> control) {
    control->setStateChangeHandler([weak = weak_from_this()](bool started) {
        if (const auto drawable = weak.lock())
            drawable->reportStateChange(started);
    });
    // The ready callback is copied under the lock and called outside it, so it may call
    // windowControl() or the setters without deadlocking.
    Ready ready;
    {
        const std::lock_guard guard(m_mutex);
        m_windowControl = std::move(control);
        ready = m_onReady;
    }
    if (ready)
        ready();
}

void VLCPiPDrawable::reportStateChange(bool started) {
    StateChange report;
    {
        const std::lock_guard guard(m_mutex);
        report = m_onStateChange;
    }
    if (report)
        report(started);
}

void VLCPiPDrawable::setOnStateChange(StateChange callback) {
    const std::lock_guard guard(m_mutex);
    m_onStateChange = std::move(callback);
}

void VLCPiPDrawable::setOnReady(Ready callback) {
    const std::lock_guard guard(m_mutex);
    m_onReady = std::move(callback);
}

std::shared_ptr<PiPWindowControl> VLCPiPDrawable::windowControl() const {
    const std::lock_guard guard(m_mutex);
    return m_windowControl;
}

} // namespace kavo::player
