/*
 * Checks PlanarPainter against a PictureConverter run over the whole frame, pixel for pixel, for
 * crops copied at one to one. It also checks that a scaled paint covers only the target size and
 * that frames or rectangles it cannot cut are refused without any write. Frames are built from
 * PlanarLayout with every byte patterned, pitch padding included. Each target buffer is prefilled
 * with the untouched marker, so any write outside the allowed area shows as a changed value.
 */
#include "player/PlanarPainter.h"

#include "player/PictureConverter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kavo::player;

namespace {

// A planar frame whose every pixel differs from its neighbours, so that a row or column out
// of place shows.
VideoFrame patternFrame(QSize size) {
    const PlanarLayout layout = PlanarLayout::of(size);
    VideoFrame frame;
    frame.size = size;
    frame.serial = 1;
    frame.layout = VideoFrame::Layout::yuv420;
    frame.pixels = QByteArray(qsizetype(layout.bytes), '\0');
    auto* base = reinterpret_cast<unsigned char*>(frame.pixels.data());
    // Values run from 16 to 235 and step by 7 across and 13 down. For example, plane 0 at x=1, y=1
    // holds 16+20=36.
    for (size_t plane = 0; plane < 3; ++plane)
        for (unsigned y = 0; y < layout.lines[plane]; ++y)
            for (unsigned x = 0; x < layout.pitches[plane]; ++x)
                base[layout.offsets[plane] + y * layout.pitches[plane] + x] =
                    static_cast<unsigned char>(16 + (x * 7 + y * 13 + plane * 50) % 220);
    return frame;
}

// The whole frame converted at its size by one converter: what any part must match.
std::vector<quint32> wholeFrame(const VideoFrame& frame) {
    PictureConverter converter;
    EXPECT_TRUE(converter.setUp(frame.size));
    // Rows of the reference are packed at the frame width. The buffer is sized by rgbBytes, which
    // may be larger than width times height.
    std::vector<quint32> rgb(PictureConverter::rgbBytes(frame.size) / 4);
    converter.convert(PlanarLayout::of(frame.size),
                      reinterpret_cast<const unsigned char*>(frame.pixels.constData()),
                      reinterpret_cast<unsigned char*>(rgb.data()));
    return rgb;
}

constexpr quint32 untouched = 0xabababab;

struct PartCase {
    const char* name;
    QSize frame;
    QRect source;
};

class PlanarPainterParts : public testing::TestWithParam<PartCase> {};

// At one to one the painter converts in two halves on two threads; the seam and the cut must
// not show, and nothing is written beyond the room it asks for.
TEST_P(PlanarPainterParts, AtOneToOneMatchesTheWholePictureAndWritesOnlyItsPart) {
    const PartCase& c = GetParam();
    const VideoFrame frame = patternFrame(c.frame);
    const std::vector<quint32> whole = wholeFrame(frame);
    const int width = c.source.width();
    // When the painter cannot promise an exact width, it may fill up to roomyWidth pixels per row,
    // and the test allows for that room.
    const int roomy =
        PlanarPainter::writesExactly(width) ? width : PlanarPainter::roomyWidth(width);
    // The target sits one pixel in from the left of wider rows, with a row spare below.
    const int pitchPixels = roomy + 8;
    // One spare row below the picture catches writes past its last row.
    std::vector<quint32> target(size_t(pitchPixels) * (c.source.height() + 1), untouched);
    PlanarPainter painter;
    ASSERT_TRUE(painter.paint(frame, c.source, reinterpret_cast<unsigned char*>(target.data() + 1),
                              pitchPixels * 4, c.source.size()))
        << c.name;
    for (int y = 0; y <= c.source.height(); ++y) {
        const bool lastRowOrAfter = y >= c.source.height() - 1;
        for (int x = 0; x < pitchPixels; ++x) {
            const quint32 pixel = target[size_t(y) * pitchPixels + x];
            // Picture pixels start at column 1 because the target pointer was advanced by one
            // pixel.
            if (y < c.source.height() && x >= 1 && x <= width) {
                const quint32 expected =
                    whole[size_t(c.source.top() + y) * c.frame.width() + c.source.left() + x - 1];
                ASSERT_EQ(pixel, expected) << c.name << " at " << x - 1 << "," << y;
                continue;
            }
            // Outside the picture, a write is tolerated only past the width up to roomy on picture
            // rows, or in the first 16 slots of the spare row. Even there it is tolerated only
            // when writesExactly is false; anywhere else the marker must remain.
            const bool inRoom =
                y < c.source.height() ? x > width && x <= roomy : lastRowOrAfter && x < 16;
            if (!inRoom || PlanarPainter::writesExactly(width)) {
                ASSERT_EQ(pixel, untouched) << c.name << " wrote outside at " << x << "," << y;
            }
        }
    }
}

// Heights of 17 and 2 test the split into halves at odd and smallest heights. The crops all start
// at even corners.
INSTANTIATE_TEST_SUITE_P(Parts, PlanarPainterParts,
                         testing::Values(PartCase{"whole", {64, 36}, {0, 0, 64, 36}},
                                         PartCase{"odd height", {30, 17}, {0, 0, 30, 17}},
                                         PartCase{"cropped to wide", {160, 120}, {0, 14, 160, 92}},
                                         PartCase{"cut on both sides", {48, 40}, {6, 4, 30, 26}},
                                         PartCase{"too short to halve", {16, 2}, {0, 0, 16, 2}},
                                         PartCase{"full HD", {1920, 1080}, {0, 0, 1920, 1080}}));

TEST(PlanarPainter, ScalesIntoTheTargetSizeOnly) {
    // One colour everywhere, so that the scaled picture is that colour everywhere.
    VideoFrame frame = patternFrame({64, 48});
    auto* base = reinterpret_cast<unsigned char*>(frame.pixels.data());
    const PlanarLayout layout = PlanarLayout::of(frame.size);
    // Luma is set to 235 and chroma to 128 throughout, padding included, which converts to white.
    // Every channel, alpha included, must then be at least 250.
    std::fill(base, base + layout.offsets[1], 235);
    std::fill(base + layout.offsets[1], base + layout.bytes, 128);
    const QSize size(40, 30);
    // The pitch of 48 against a width of 40 leaves 8 slots per row, plus the spare row, which must
    // keep the marker.
    const int pitchPixels = 48;
    std::vector<quint32> target(size_t(pitchPixels) * (size.height() + 1), untouched);
    PlanarPainter painter;
    ASSERT_TRUE(painter.paint(frame, QRect(QPoint(0, 0), frame.size),
                              reinterpret_cast<unsigned char*>(target.data()), pitchPixels * 4,
                              size));
    for (int y = 0; y <= size.height(); ++y) {
        for (int x = 0; x < pitchPixels; ++x) {
            const quint32 pixel = target[size_t(y) * pitchPixels + x];
            if (y < size.height() && x < size.width()) {
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_GE((pixel >> shift) & 0xff, 250u) << x << "," << y;
            } else
                ASSERT_EQ(pixel, untouched) << x << "," << y;
        }
    }
}

TEST(PlanarPainter, RefusesWhatItCannotCut) {
    const VideoFrame planar = patternFrame({32, 32});
    VideoFrame rgb = planar;
    rgb.layout = VideoFrame::Layout::rgb32;
    VideoFrame cutShort = planar;
    cutShort.pixels.chop(cutShort.pixels.size() / 2);
    struct Refusal {
        const char* name;
        const VideoFrame* frame;
        QRect source;
    };
    // The five refusals are: an RGB layout, half the bytes missing, an odd left edge, a width of
    // 34 in a 32-wide frame, and an empty rectangle. The one-pixel target must stay unchanged in
    // each case.
    for (const Refusal& refusal :
         {Refusal{"an RGB frame", &rgb, {0, 0, 32, 32}},
          Refusal{"bytes cut short", &cutShort, {0, 0, 32, 32}},
          Refusal{"an odd corner", &planar, {1, 0, 30, 32}},
          Refusal{"past the frame", &planar, {0, 0, 34, 32}}, Refusal{"nothing", &planar, {}}}) {
        quint32 pixel = untouched;
        PlanarPainter painter;
        EXPECT_FALSE(painter.paint(*refusal.frame, refusal.source,
                                   reinterpret_cast<unsigned char*>(&pixel), 4, {1, 1}))
            << refusal.name;
        EXPECT_EQ(pixel, untouched) << refusal.name;
    }
    // Edges go outward to even values and stay inside the frame. Left 1.5 becomes 0, top 15
    // becomes 14, bottom 105.5 becomes 106 (so the height is 92), and right 160.5 comes back to
    // 160.
    EXPECT_EQ(PlanarPainter::cuttable(QRectF(1.5, 15, 159, 90.5), {160, 120}),
              QRect(0, 14, 160, 92));
}

} // namespace
