#include "player/PictureConverter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace kavo::player;

namespace {

struct Rgb {
    int red, green, blue;
};

struct ColourCase {
    const char* name;
    QSize size;
    unsigned char y, u, v;
    Rgb expected;
};

// A pixel as the converter writes it: 0xAARRGGBB in the machine's byte order.
int channel(quint32 pixel, int shift) {
    return int((pixel >> shift) & 0xff);
}

// A picture of one colour in the engine's layout.
std::vector<unsigned char> filledPicture(const PlanarLayout& layout, unsigned char y,
                                         unsigned char u, unsigned char v) {
    std::vector<unsigned char> picture(layout.bytes, 0);
    const unsigned char values[3] = {y, u, v};
    for (size_t plane = 0; plane < 3; ++plane)
        std::memset(picture.data() + layout.offsets[plane], values[plane],
                    size_t(layout.pitches[plane]) * layout.lines[plane]);
    return picture;
}

// Converts a picture of one colour at its own size.
std::vector<quint32> convertFilled(QSize size, unsigned char y, unsigned char u, unsigned char v) {
    const PlanarLayout layout = PlanarLayout::of(size);
    PictureConverter converter;
    EXPECT_TRUE(converter.setUp(size));
    const std::vector<unsigned char> picture = filledPicture(layout, y, u, v);
    const size_t pixels = size_t(size.width()) * size.height();
    const size_t room = PictureConverter::rgbBytes(size) / 4;
    // Guard bytes after the room the converter asks for show a write past it.
    std::vector<quint32> rgb(room + 64, 0xabababab);
    converter.convert(layout, picture.data(), reinterpret_cast<unsigned char*>(rgb.data()));
    for (size_t i = room; i < rgb.size(); ++i)
        EXPECT_EQ(rgb[i], 0xababababu) << "written past the room asked for";
    rgb.resize(pixels);
    return rgb;
}

class PictureConverterColours : public testing::TestWithParam<ColourCase> {};

TEST_P(PictureConverterColours, EveryPixelHasTheColourAndIsOpaque) {
    const ColourCase& c = GetParam();
    const std::vector<quint32> rgb = convertFilled(c.size, c.y, c.u, c.v);
    for (const quint32 pixel : rgb) {
        ASSERT_EQ(channel(pixel, 24), 255) << c.name;
        ASSERT_NEAR(channel(pixel, 16), c.expected.red, 4) << c.name;
        ASSERT_NEAR(channel(pixel, 8), c.expected.green, 4) << c.name;
        ASSERT_NEAR(channel(pixel, 0), c.expected.blue, 4) << c.name;
    }
}

// Studio-range values; standard definition reads them with the older matrix, high definition
// with the newer one (the red of the newer matrix read with the older one is a dull 233).
INSTANTIATE_TEST_SUITE_P(
    Matrices, PictureConverterColours,
    testing::Values(ColourCase{"black", {8, 4}, 16, 128, 128, Rgb{0, 0, 0}},
                    ColourCase{"white", {8, 4}, 235, 128, 128, Rgb{255, 255, 255}},
                    ColourCase{"SD red", {720, 576}, 81, 90, 240, Rgb{255, 0, 0}},
                    ColourCase{"SD blue", {720, 576}, 41, 240, 110, Rgb{0, 0, 255}},
                    ColourCase{"HD red", {1280, 720}, 63, 102, 240, Rgb{255, 0, 0}},
                    ColourCase{"odd size", {5, 3}, 235, 128, 128, Rgb{255, 255, 255}},
                    ColourCase{"narrowest", {1, 2}, 235, 128, 128, Rgb{255, 255, 255}}));

TEST(PictureConverter, LaysOutOddSizesWithRoomForEveryRow) {
    const PlanarLayout layout = PlanarLayout::of({5, 3});
    EXPECT_GE(layout.pitches[0], 5u);
    EXPECT_GE(layout.pitches[1], 3u);
    EXPECT_GE(layout.pitches[2], 3u);
    EXPECT_EQ(layout.lines[0], 3u);
    EXPECT_EQ(layout.lines[1], 2u);
    EXPECT_EQ(layout.lines[2], 2u);
    EXPECT_GE(layout.offsets[1], layout.offsets[0] + layout.pitches[0] * layout.lines[0]);
    EXPECT_GE(layout.offsets[2], layout.offsets[1] + layout.pitches[1] * layout.lines[1]);
    EXPECT_GT(layout.bytes, layout.offsets[2] + layout.pitches[2] * layout.lines[2]);
}

TEST(PictureConverter, RefusesSizesItCannotHold) {
    for (const QSize size : {QSize(), QSize(0, 10), QSize(10, 0), QSize(-4, 4), QSize(20000, 20)}) {
        PictureConverter converter;
        EXPECT_FALSE(converter.setUp(size)) << size.width() << "x" << size.height();
        EXPECT_TRUE(PlanarLayout::of(size).isEmpty());
        EXPECT_TRUE(converter.from().isEmpty());
        // Nothing set up: converting writes nothing.
        const unsigned char plane[64] = {};
        quint32 untouched = 0x12345678;
        converter.convert({plane, plane, plane}, {8, 4, 4},
                          reinterpret_cast<unsigned char*>(&untouched), 4);
        EXPECT_EQ(untouched, 0x12345678u);
    }
}

} // namespace
