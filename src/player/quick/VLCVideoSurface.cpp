/*
 * A video item that starts playback exactly once: after QML has finished creating it and a
 * controller is set, whichever comes last. At that moment it ties the controller's aspect-fill
 * setting to the base view's 16:9 crop, registers itself as the picture-in-picture container,
 * passes the resume value and opens the URL; url and resume are read only then. Frames given to
 * showFrames go straight to the base view.
 */
#include "VLCVideoSurface.h"

#include "FloatingPiPWindow.h"

namespace kavo::player {

VLCVideoSurface::VLCVideoSurface(QQuickItem* parent)
    : VideoFrameView(parent) {}

void VLCVideoSurface::setController(VLCPlayerController* controller) {
    if (controller == m_controller)
        return;
    m_controller = controller;
    emit controllerChanged();
    // Before completion the url and resume may not be set yet, so componentComplete starts
    // playback instead.
    if (isComponentComplete())
        startPlayback();
}

void VLCVideoSurface::setUrl(const QUrl& url) {
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

void VLCVideoSurface::setResume(double resume) {
    if (resume == m_resume)
        return;
    m_resume = resume;
    emit resumeChanged();
}

void VLCVideoSurface::componentComplete() {
    VideoFrameView::componentComplete();
    startPlayback();
}

// Once only, as soon as the item is complete and has a controller.
void VLCVideoSurface::startPlayback() {
    // m_started turns later controller changes into no-ops; the aspect-fill connection stays on
    // the first controller.
    if (m_started || !m_controller)
        return;
    m_started = true;
    connect(m_controller, &VLCPlayerController::aspectFillChanged, this,
            [this] { setCropToWide(m_controller->aspectFill()); });
    // Applied once here because the connection only reports later changes.
    setCropToWide(m_controller->aspectFill());
    m_controller->attachPictureInPicture(this);
    m_controller->setPendingResume(m_resume);
    m_controller->open(m_url);
}

void VLCVideoSurface::showFrames(std::shared_ptr<VideoFrames> frames) {
    setFrames(std::move(frames));
}

std::shared_ptr<PiPWindowControl>
VLCVideoSurface::makeWindowControl(std::shared_ptr<VLCPiPMediaController> mediaController,
                                   std::shared_ptr<VideoFrames> frames) {
    // The floating window shares the same frames source as this item.
    return std::make_shared<FloatingPiPWindow>(std::move(mediaController), std::move(frames));
}

} // namespace kavo::player
