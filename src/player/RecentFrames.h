#pragma once

#include "VideoFrame.h"

#include <QList>

namespace kavo::player {

// The engine's last pictures, oldest first. The engine hands pictures over unevenly at times:
// a late one, then the next at once. A view that draws once for both takes them in turn
// instead of skipping the first; a view further behind than the pictures kept here skips
// what no longer fits.
class RecentFrames {
public:
    static constexpr qsizetype kept = 2;

    void push(VideoFrame frame);
    // The oldest picture newer than the one `shown`, or the newest when none is newer.
    VideoFrame after(quint64 shown) const;
    // A null frame while none arrived.
    VideoFrame newest() const;

private:
    QList<VideoFrame> m_frames;
};

} // namespace kavo::player
