#pragma once

#include <QByteArray>
#include <QSize>

namespace kavo::player {

// One picture as the engine delivered it: rows of 32-bit pixels, blue green red and an unused
// byte (QImage::Format_RGB32 on little-endian machines), or the decoder's own planar 4:2:0
// layout, which views that paint on the processor convert as they draw.
struct VideoFrame {
    enum class Layout { rgb32, yuv420 };

    QByteArray pixels;
    QSize size;
    int bytesPerLine = 0;
    // Counts the engine's pictures from 1; 0 while none arrived.
    quint64 serial = 0;
    // A planar picture's planes lie in `pixels` as PlanarLayout::of(size) places them.
    Layout layout = Layout::rgb32;

    bool isNull() const { return serial == 0; }
};

} // namespace kavo::player
