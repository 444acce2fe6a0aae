/*
 * Table-driven checks of two geometry helpers. `visibleSource` picks the part of a picture left
 * after an optional crop to 16:9. `fittedRect` places a source size inside bounds, keeping its
 * aspect ratio and centring it. Each case gives its expected rectangle, and the name generator
 * labels the cases Case0, Case1 and so on by index.
 */
#include "VideoGeometry.h"

#include <gtest/gtest.h>

using namespace kavo::player;

namespace {

struct CropCase {
    QSizeF picture;
    bool crop;
    QRectF source;
};

class VisibleSourceTest : public testing::TestWithParam<CropCase> {};

TEST_P(VisibleSourceTest, CutsTheCentreTo16By9) {
    EXPECT_EQ(visibleSource(GetParam().picture, GetParam().crop), GetParam().source);
}

// A 4:3 picture of 160 by 120 keeps its width, and its height becomes 160×9/16 = 90, starting at
// (120−90)/2 = 15. A picture wider than 16:9, such as 2400 by 900, keeps its height, and its width
// becomes 1600, starting at 400. An empty picture stays empty.
INSTANTIATE_TEST_SUITE_P(Table, VisibleSourceTest,
                         testing::Values(CropCase{{160, 120}, false, {0, 0, 160, 120}},
                                         CropCase{{160, 120}, true, {0, 15, 160, 90}},
                                         CropCase{{1920, 1080}, true, {0, 0, 1920, 1080}},
                                         CropCase{{2400, 900}, true, {400, 0, 1600, 900}},
                                         CropCase{{0, 0}, true, {0, 0, 0, 0}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct FitCase {
    QSizeF source;
    QRectF bounds;
    QRectF drawn;
};

class FittedRectTest : public testing::TestWithParam<FitCase> {};

TEST_P(FittedRectTest, KeepsTheAspectRatioCentred) {
    EXPECT_EQ(fittedRect(GetParam().source, GetParam().bounds), GetParam().drawn);
}

// A 160 by 90 source in 320 by 240 doubles to 320 by 180, starting 30 from the top. A 160 by 120
// source in 640 by 240 is held by the height to 320 by 240, starting at x 160. Empty bounds or an
// empty source give a null rectangle.
INSTANTIATE_TEST_SUITE_P(Table, FittedRectTest,
                         testing::Values(FitCase{{160, 120}, {0, 0, 320, 240}, {0, 0, 320, 240}},
                                         FitCase{{160, 90}, {0, 0, 320, 240}, {0, 30, 320, 180}},
                                         FitCase{{160, 120}, {0, 0, 640, 240}, {160, 0, 320, 240}},
                                         FitCase{{160, 120}, {10, 20, 0, 0}, {}},
                                         FitCase{{0, 0}, {0, 0, 320, 240}, {}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
