/*
 * Wraps an RGB frame's bytes in a QImage without copying them.
 */
#include "FrameImage.h"

namespace kavo::player {

QImage sharedImage(const VideoFrame& frame) {
    // The heap copy shares the frame's bytes, and QImage's cleanup function deletes it.
    auto* bytes = new QByteArray(frame.pixels);
    return QImage(
        reinterpret_cast<const uchar*>(bytes->constData()), frame.size.width(), frame.size.height(),
        frame.bytesPerLine, QImage::Format_RGB32,
        [](void* shared) { delete static_cast<QByteArray*>(shared); }, bytes);
}

} // namespace kavo::player
