/*
 * Paints a rounded gradient rectangle with an optional inner border. Every setter goes through
 * assign(), which ignores unchanged values, emits the property's signal and schedules a repaint.
 * paint() hands the fill to fillRoundedGradient and then strokes the border on top of it.
 */
#include "GradientBox.h"

#include "GradientBrush.h"

#include <QPainter>

namespace kavo::ui {

GradientBox::GradientBox(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

template <typename T>
void GradientBox::assign(T& field, const T& value, void (GradientBox::*changed)()) {
    if (field == value)
        return;
    field = value;
    // update() schedules a repaint instead of painting at once, so several changes in a row lead
    // to a single paint.
    emit(this->*changed)();
    update();
}

void GradientBox::setColors(const QVariantList& colors) {
    assign(m_colors, colors, &GradientBox::colorsChanged);
}

void GradientBox::setVertical(bool vertical) {
    assign(m_vertical, vertical, &GradientBox::verticalChanged);
}

void GradientBox::setMirrored(bool mirrored) {
    assign(m_mirrored, mirrored, &GradientBox::mirroredChanged);
}

void GradientBox::setRadius(qreal radius) {
    assign(m_radius, radius, &GradientBox::radiusChanged);
}

void GradientBox::setBorderColor(const QColor& color) {
    assign(m_borderColor, color, &GradientBox::borderChanged);
}

void GradientBox::setBorderWidth(qreal width) {
    assign(m_borderWidth, width, &GradientBox::borderChanged);
}

void GradientBox::paint(QPainter* painter) {
    const QRectF bounds(0, 0, width(), height());
    // The radius is clamped to half the shorter side. For example, a 100×40 box with radius 30 is
    // painted with radius 20.
    const qreal radius = std::min({m_radius, bounds.width() / 2, bounds.height() / 2});
    fillRoundedGradient(*painter, bounds, radius, m_colors,
                        m_vertical ? GradientDirection::vertical : GradientDirection::diagonal,
                        m_mirrored);
    // No border is drawn at zero width or with a fully transparent colour, which is the default.
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // An inner border: the stroke lies inside the shape.
        const qreal half = m_borderWidth / 2;
        const QRectF inner = bounds.adjusted(half, half, -half, -half);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(m_borderColor, m_borderWidth));
        // The inset path's corners are shrunk by the same half width so they follow the fill. For
        // example, radius 20 with width 2 gives 19, and the result never goes below 0.
        const qreal innerRadius = std::max<qreal>(0, radius - half);
        painter->drawRoundedRect(inner, innerRadius, innerRadius);
    }
}

} // namespace kavo::ui
