#include "PlanarPainter.h"

#include <QSemaphore>

namespace kavo::player {

PlanarPainter::PlanarPainter() {
    m_workers.setMaxThreadCount(2);
}

QRect PlanarPainter::cuttable(QRectF wanted, QSize size) {
    const QRect inside = wanted.toAlignedRect().intersected(QRect(QPoint(0, 0), size));
    if (inside.isEmpty())
        return {};
    const int left = inside.left() & ~1;
    const int top = inside.top() & ~1;
    return QRect(left, top, inside.right() + 1 - left, inside.bottom() + 1 - top);
}

bool PlanarPainter::setUp(QRect source, QSize size, int pictureHeight) {
    if (source.size() == m_sourceSize && size == m_targetSize && pictureHeight == m_pictureHeight)
        return m_halvesUsed > 0;
    m_sourceSize = source.size();
    m_targetSize = size;
    m_pictureHeight = pictureHeight;
    m_halvesUsed = 0;
    const int rows = source.height();
    // An odd number of rows takes the converter's slower, filtering way, which the halves
    // would not both take: a seam would show.
    if (source.size() == size && rows >= 4 && rows % 2 == 0) {
        // Cut on an even row, so that both halves start on a row of the colour planes.
        const int top = rows / 4 * 2;
        const QSize upper(source.width(), top);
        const QSize lower(source.width(), rows - top);
        if (m_halves[0].setUp(upper, upper, pictureHeight) &&
            m_halves[1].setUp(lower, lower, pictureHeight))
            m_halvesUsed = 2;
    } else if (m_halves[0].setUp(source.size(), size, pictureHeight)) {
        m_halvesUsed = 1;
    }
    return m_halvesUsed > 0;
}

bool PlanarPainter::paint(const VideoFrame& frame, QRect source, unsigned char* rgb, int pitch,
                          QSize size) {
    // The planes lie as the engine was asked to lay them out for a picture of this size.
    const PlanarLayout layout = PlanarLayout::of(frame.size);
    if (frame.layout != VideoFrame::Layout::yuv420 || layout.isEmpty() ||
        size_t(frame.pixels.size()) < layout.bytes || source.isEmpty() ||
        source != cuttable(source, frame.size) || !setUp(source, size, frame.size.height()))
        return false;
    const std::array<int, 3> pitches{int(layout.pitches[0]), int(layout.pitches[1]),
                                     int(layout.pitches[2])};
    const auto* base = reinterpret_cast<const unsigned char*>(frame.pixels.constData());
    const auto planesAt = [&](int left, int top) {
        std::array<const unsigned char*, 3> planes{};
        planes[0] = base + layout.offsets[0] + qsizetype(top) * pitches[0] + left;
        for (size_t plane = 1; plane < 3; ++plane)
            planes[plane] =
                base + layout.offsets[plane] + qsizetype(top / 2) * pitches[plane] + left / 2;
        return planes;
    };
    QSemaphore done;
    const auto convert = [&](int half, int top, unsigned char* into) {
        m_workers.start([&, half, top, into] {
            m_halves[half].convert(planesAt(source.left(), top), pitches, into, pitch);
            done.release();
        });
    };
    convert(0, source.top(), rgb);
    if (m_halvesUsed == 2) {
        const int upperRows = m_halves[0].from().height();
        convert(1, source.top() + upperRows, rgb + qsizetype(upperRows) * pitch);
    }
    done.acquire(m_halvesUsed);
    return true;
}

} // namespace kavo::player
