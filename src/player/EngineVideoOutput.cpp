/*
 * Makes a drawable the player's video output: it creates the frame store, attaches it to the
 * player, and on the first reported picture format posts the container's window control, if any,
 * to the drawable's ready callback on the main thread.
 */
#include "EngineVideoOutput.h"

#include "VLCPiPDrawable.h"
#include "VideoContainer.h"
#include "VideoFrames.h"

namespace kavo::player {

EngineVideoOutput::EngineVideoOutput(libvlc_media_player_t* player,
                                     const std::shared_ptr<VLCPiPDrawable>& drawable)
    : m_frames(std::make_shared<VideoFrames>()) {
    std::shared_ptr<PiPWindowControl> control;
    if (VideoContainer* container = drawable->container())
        control = container->makeWindowControl(drawable->mediaController(), m_frames);
    m_frames->setFormatListener([context = &m_mainThread, control,
                                 ready = drawable->readyCallback(),
                                 handedOver = false](QSize) mutable {
        // Formats may be reported again later; the captured flag lets only the first report hand
        // the control over.
        if (std::exchange(handedOver, true))
            return;
        QMetaObject::invokeMethod(
            context, [control, ready] { ready(control); }, Qt::QueuedConnection);
    });
    drawable->addView(m_frames);
    m_frames->attachTo(player);
}

EngineVideoOutput::~EngineVideoOutput() {
    m_frames->setFormatListener({});
}

} // namespace kavo::player
