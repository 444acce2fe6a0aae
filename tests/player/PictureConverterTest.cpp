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

// Fills every plane of the converter's picture with one colour and converts it.
std::vector<quint32> convertFilled(PictureConverter& converter, unsigned char y, unsigned char u,
                                   unsigned char v) {
    const auto planes = converter.planes();
    const unsigned char values[3] = {y, u, v};
    for (size_t plane = 0; plane < 3; ++plane)
        std::memset(planes[plane], values[plane],
                    size_t(converter.pitches()[plane]) * converter.lines()[plane]);
    const size_t pixels = size_t(converter.size().width()) * converter.size().height();
    // Guard bytes after the room the converter asks for show a write past it.
    std::vector<quint32> rgb(size_t(converter.rgbBytes()) / 4 + 64, 0xabababab);
    converter.convertInto(reinterpret_cast<unsigned char*>(rgb.data()));
    for (size_t i = size_t(converter.rgbBytes()) / 4; i < rgb.size(); ++i)
        EXPECT_EQ(rgb[i], 0xababababu) << "written past the room asked for";
    rgb.resize(pixels);
    return rgb;
}

class PictureConverterColours : public testing::TestWithParam<ColourCase> {};

TEST_P(PictureConverterColours, EveryPixelHasTheColourAndIsOpaque) {
    const ColourCase& c = GetParam();
    PictureConverter converter;
    ASSERT_TRUE(converter.setSize(c.size));
    const std::vector<quint32> rgb = convertFilled(converter, c.y, c.u, c.v);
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
    PictureConverter converter;
    ASSERT_TRUE(converter.setSize({5, 3}));
    EXPECT_GE(converter.pitches()[0], 5u);
    EXPECT_GE(converter.pitches()[1], 3u);
    EXPECT_GE(converter.pitches()[2], 3u);
    EXPECT_EQ(converter.lines()[0], 3u);
    EXPECT_EQ(converter.lines()[1], 2u);
    EXPECT_EQ(converter.lines()[2], 2u);
    const auto planes = converter.planes();
    EXPECT_GE(planes[1], planes[0] + converter.pitches()[0] * converter.lines()[0]);
    EXPECT_GE(planes[2], planes[1] + converter.pitches()[1] * converter.lines()[1]);
}

TEST(PictureConverter, RefusesSizesItCannotHold) {
    PictureConverter converter;
    for (const QSize size : {QSize(), QSize(0, 10), QSize(10, 0), QSize(-4, 4), QSize(20000, 20)})
        EXPECT_FALSE(converter.setSize(size)) << size.width() << "x" << size.height();
    EXPECT_TRUE(converter.size().isEmpty());
    // Nothing set up: converting writes nothing.
    quint32 untouched = 0x12345678;
    converter.convertInto(reinterpret_cast<unsigned char*>(&untouched));
    EXPECT_EQ(untouched, 0x12345678u);
}

} // namespace
