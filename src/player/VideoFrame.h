#pragma once

#include <QByteArray>
#include <QSize>

namespace kavo::player {

// One picture as the engine delivered it: rows of 32-bit pixels, blue green red and an unused
// byte (QImage::Format_RGB32 on little-endian machines).
struct VideoFrame {
    QByteArray pixels;
    QSize size;
    int bytesPerLine = 0;
    // Counts the engine's pictures from 1; 0 while none arrived.
    quint64 serial = 0;

    bool isNull() const { return serial == 0; }
};

} // namespace kavo::player
