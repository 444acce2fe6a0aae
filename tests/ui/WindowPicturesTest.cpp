#include "ui/style/WindowPictures.h"

#include "ui/images/PlaceholderPicture.h"
#include "ui/style/SpinnerDial.h"

#include <QColor>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kavo::ui;

namespace {

TEST(WindowPictures, DrawsAPictureOnceAndSharesIt) {
    QQuickWindow window;
    WindowPictures& pictures = WindowPictures::of(window);
    EXPECT_EQ(&WindowPictures::of(window), &pictures);
    int drawn = 0;
    const auto draw = [&] {
        ++drawn;
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    };
    const QImage first = pictures.picture(QStringLiteral("a"), draw);
    const QImage again = pictures.picture(QStringLiteral("a"), draw);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    pictures.picture(QStringLiteral("b"), draw);
    EXPECT_EQ(drawn, 2);

    // Past the few it keeps, the least recently used is drawn again when asked for.
    for (int i = 0; i < 40; ++i)
        pictures.picture(QString::number(i), draw);
    drawn = 0;
    pictures.picture(QStringLiteral("39"), draw);
    EXPECT_EQ(drawn, 0);
    pictures.picture(QStringLiteral("a"), draw);
    EXPECT_EQ(drawn, 1);

    // Another window keeps its own.
    QQuickWindow other;
    EXPECT_NE(&WindowPictures::of(other), &pictures);
}

// Whether `pixel` is nearer to `near` than to `far`.
bool nearer(QRgb pixel, QColor near, QColor far) {
    const auto distance = [&](QColor to) {
        return std::abs(qRed(pixel) - to.red()) + std::abs(qGreen(pixel) - to.green()) +
               std::abs(qBlue(pixel) - to.blue());
    };
    return distance(near) < distance(far);
}

TEST(PlaceholderPicture, FillsTheRoundedShapeFromTheLeadingCorner) {
    const QColor first(Qt::red);
    const QColor last(Qt::blue);
    const QVariantList colors{first, last};
    struct Case {
        bool mirrored;
        QPoint topLeading, bottomTrailing;
    };
    for (const Case c : {Case{false, {10, 10}, {89, 139}}, Case{true, {89, 10}, {10, 139}}}) {
        const PlaceholderLook look{{100, 150}, 16, colors, c.mirrored};
        const QImage picture = drawPlaceholder(look);
        ASSERT_EQ(picture.size(), QSize(100, 150));
        // The corners are cut round; inside, the gradient runs from the top leading corner
        // to the bottom trailing one.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(99, 149)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(c.topLeading)), 255);
        EXPECT_TRUE(nearer(picture.pixel(c.topLeading), first, last)) << "mirrored " << c.mirrored;
        EXPECT_TRUE(nearer(picture.pixel(c.bottomTrailing), last, first))
            << "mirrored " << c.mirrored;
        EXPECT_NE(look.key(), PlaceholderLook({{100, 150}, 16, colors, !c.mirrored}).key());
    }
    EXPECT_TRUE(drawPlaceholder({{}, 16, colors, false}).isNull());
    EXPECT_TRUE(drawPlaceholder({{100, 150}, 16, {}, false}).isNull());
}

// Steps a dial takes within `ms` milliseconds.
int stepsWithin(SpinnerDial& dial, int ms) {
    QSignalSpy steps(&dial, &SpinnerDial::stepChanged);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        steps.wait(ms - int(waited.elapsed()));
    return int(steps.count());
}

TEST(SpinnerDial, TurnsAnEighthAtATimeWhileRunningAndShownTogetherWithTheWindowsOthers) {
    QQuickWindow window;
    window.resize(100, 100);
    SpinnerDial first;
    SpinnerDial second;
    for (SpinnerDial* dial : {&first, &second}) {
        dial->setParentItem(window.contentItem());
        dial->setSize({28, 28});
        dial->setColor(Qt::blue);
    }
    window.show();

    // An eighth of a turn every eighth of a second.
    EXPECT_GE(stepsWithin(first, 700), 3);
    EXPECT_EQ(first.step(), second.step());

    second.setRunning(false);
    const int stopped = second.step();
    EXPECT_GE(stepsWithin(first, 400), 2);
    EXPECT_EQ(second.step(), stopped);

    first.setVisible(false);
    EXPECT_EQ(stepsWithin(first, 400), 0);
    first.setVisible(true);
    EXPECT_GE(stepsWithin(first, 400), 2);
}

TEST(SpinnerDial, TheBrightestDotLeadsRound) {
    // Drawn at step s, the brightest dot stands s eighths of a turn past the one before the
    // top: at step 1 it is at the top.
    const QImage atTop = SpinnerDial::draw({100, 100}, Qt::blue, 1);
    const QImage before = SpinnerDial::draw({100, 100}, Qt::blue, 0);
    const QPoint top(50, 50 - 36);
    EXPECT_EQ(qAlpha(atTop.pixel(top)), 255);
    EXPECT_LT(qAlpha(before.pixel(top)), 100);
}

} // namespace
