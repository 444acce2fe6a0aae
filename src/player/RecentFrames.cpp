#include "RecentFrames.h"

namespace kavo::player {

void RecentFrames::push(VideoFrame frame) {
    // The oldest goes first, so that its buffer returns to the engine's pool.
    if (m_frames.size() == kept)
        m_frames.removeFirst();
    m_frames.append(std::move(frame));
}

VideoFrame RecentFrames::after(quint64 shown) const {
    for (const VideoFrame& frame : m_frames) {
        if (frame.serial > shown)
            return frame;
    }
    return newest();
}

VideoFrame RecentFrames::newest() const {
    return m_frames.isEmpty() ? VideoFrame() : m_frames.last();
}

} // namespace kavo::player
