#pragma once

#include "PictureConverter.h"
#include "VideoFrame.h"

#include <QRect>
#include <QThreadPool>
#include <array>

namespace kavo::player {

// Converts a part of a planar frame into 32-bit RGB rows of any size, scaling as it goes, on
// two threads of its own while the caller waits. A view that paints on the processor draws
// pictures this way straight into its window: one pass over the pixels, and the thread that
// draws the window does no conversion.
class PlanarPainter {
public:
    PlanarPainter();
    PlanarPainter(const PlanarPainter&) = delete;
    PlanarPainter& operator=(const PlanarPainter&) = delete;

    // The part of a frame of `size` pixels that can be cut from its planes: `wanted` within
    // the frame, with its corners on even pixels, as the halved colour planes need.
    static QRect cuttable(QRectF wanted, QSize size);

    // Writes `source` (cuttable) of a planar `frame` as `size` pixels into `rgb`, rows `pitch`
    // bytes apart. False, with nothing written, for a frame that is not planar or sizes that
    // cannot be converted. The converter's vector code writes rows in whole blocks of pixels:
    // unless `writesExactly(size.width())`, each row needs room for `roomyWidth` pixels, and
    // the last one 64 bytes more.
    bool paint(const VideoFrame& frame, QRect source, unsigned char* rgb, int pitch, QSize size);
    static bool writesExactly(int width) { return width % block == 0; }
    static int roomyWidth(int width) { return (width + block - 1) / block * block; }

private:
    // Twice the widest block seen, for vector code wider than this machine's.
    static constexpr int block = 32;

    bool setUp(QRect source, QSize size, int pictureHeight);

    QThreadPool m_workers;
    // At one to one and an even number of rows, the top and bottom halves on a thread each;
    // otherwise one converter does it all, as its filter needs the rows on both sides of any
    // cut.
    std::array<PictureConverter, 2> m_halves;
    int m_halvesUsed = 0;
    QSize m_sourceSize;
    QSize m_targetSize;
    int m_pictureHeight = 0;
};

} // namespace kavo::player
