/*
 * Keeps the frames it was last shown and reports their format size and delivered count, which stay
 * empty and zero until frames arrive; it makes no window control.
 */
#include "HeadlessVideoContainer.h"

#include "VideoFrames.h"

namespace kavo::player {

void HeadlessVideoContainer::showFrames(std::shared_ptr<VideoFrames> frames) {
    m_frames = std::move(frames);
}

QSizeF HeadlessVideoContainer::bounds() const {
    return m_frames ? QSizeF(m_frames->format()) : QSizeF();
}

std::shared_ptr<PiPWindowControl>
HeadlessVideoContainer::makeWindowControl(std::shared_ptr<VLCPiPMediaController>,
                                          std::shared_ptr<VideoFrames>) {
    return nullptr;
}

quint64 HeadlessVideoContainer::framesDrawn() const {
    return m_frames ? m_frames->framesDelivered() : 0;
}

} // namespace kavo::player
