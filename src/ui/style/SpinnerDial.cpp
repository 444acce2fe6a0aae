/*
 * Draws a spinner whose picture comes from the window's shared store for each step, size and
 * colour, and which advances on the window's spinnerStepped signal. followClock() attaches to that
 * clock only while the dial runs, is visible and has a window, calling spinnerStarted() once when
 * it attaches. leaveClock() undoes both and is reached from every path that stops following,
 * destruction included. refresh() rebuilds the picture and schedules a frame, and
 * updatePaintNode() shows it.
 */
#include "SpinnerDial.h"

#include "PictureNode.h"
#include "WindowPictures.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <numbers>
#include <utility>

namespace kavo::ui {
namespace {

constexpr int dots = 8;

} // namespace

SpinnerDial::SpinnerDial(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

SpinnerDial::~SpinnerDial() {
    leaveClock();
}

void SpinnerDial::setColor(const QColor& color) {
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    refresh();
}

void SpinnerDial::setRunning(bool running) {
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
    followClock();
}

void SpinnerDial::followClock() {
    // Compared with whether a clock is held, so repeated calls neither connect twice nor report a
    // start twice.
    const bool follows = m_running && isVisible() && window();
    if (follows == bool(m_clock))
        return;
    if (!follows) {
        leaveClock();
        return;
    }
    // Held through QPointer, so a clock that is destroyed reads as none.
    m_clock = &WindowPictures::of(*window());
    connect(m_clock, &WindowPictures::spinnerStepped, this, &SpinnerDial::turn);
    m_clock->spinnerStarted();
}

void SpinnerDial::leaveClock() {
    // Clearing m_clock before the calls keeps spinnerStopped() to one call per start, even if this
    // is reached again.
    if (WindowPictures* clock = std::exchange(m_clock, nullptr)) {
        disconnect(clock, nullptr, this, nullptr);
        clock->spinnerStopped();
    }
}

void SpinnerDial::turn() {
    // Steps run from 0 to 7 and wrap: step 7 becomes 0.
    m_step = (m_step + 1) % dots;
    emit stepChanged();
    refresh();
}

QImage SpinnerDial::draw(QSize pixels, const QColor& color, int step) {
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(pixels.width() / 2.0, pixels.height() / 2.0);
    // For a 32-pixel dial, each dot is 5.12 pixels wide, centred 11.52 pixels from the middle.
    const qreal diameter = pixels.width() * 0.16;
    for (int index = 0; index < dots; ++index) {
        // Dot `index` of the dial turned by `step` eighths, clockwise from the top.
        const double angle = double(index + step) / dots * 2 * std::numbers::pi;
        const QPointF at = centre + QPointF(std::sin(angle) * pixels.width() * 0.36,
                                            -std::cos(angle) * pixels.height() * 0.36);
        QColor dot = color;
        // Alpha rises with the index, from a quarter at dot 0 to full at dot 7, so the brightest
        // dot leads. Each step moves every dot one place clockwise; at step 1, dot 7 sits at the
        // top.
        dot.setAlphaF(color.alphaF() * (0.25 + 0.75 * index / (dots - 1)));
        painter.setBrush(dot);
        painter.drawEllipse(at, diameter / 2, diameter / 2);
    }
    return out;
}

void SpinnerDial::refresh() {
    // Without a window there is no ratio or store to draw with, so the picture is dropped.
    if (!window()) {
        m_picture = QImage();
        return;
    }
    const QSize pixels = (size() * window()->effectiveDevicePixelRatio()).toSize();
    if (pixels.isEmpty()) {
        m_picture = QImage();
    } else {
        // The key names every input of draw(), so a window holds at most eight pictures per size
        // and colour, and dials alike share them.
        const QString key = QStringLiteral("spinner %1x%2 %3 %4")
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(m_color.name(QColor::HexArgb))
                                .arg(m_step);
        m_picture = WindowPictures::of(*window()).picture(
            key, [&] { return draw(pixels, m_color, m_step); });
    }
    update();
}

void SpinnerDial::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // Another window turns its spinners on its own clock.
        leaveClock();
        followClock();
    }
    if (change == ItemVisibleHasChanged)
        followClock();
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        refresh();
}

void SpinnerDial::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size needs a new picture; a move leaves it as it is.
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

QSGNode* SpinnerDial::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    // Drawn at the item's size in device pixels: no filtering needed.
    return pictureNode(*this, node, m_picture, m_nodePicture, QSGTexture::Nearest);
}

} // namespace kavo::ui
