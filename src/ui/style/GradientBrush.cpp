/*
 * Builds linear gradients whose stops are spaced evenly along a rectangle and fills rounded
 * rectangles with them. fillRoundedGradient clamps the corner radius and delegates the brush to
 * gradientOver.
 */
#include "GradientBrush.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

namespace kavo::ui {

QLinearGradient gradientOver(const QRectF& rect, const QVariantList& colors,
                             GradientDirection direction, bool mirrored) {
    QLinearGradient gradient;
    // The vertical direction ignores `mirrored`; only the diagonal swaps its start corner.
    if (direction == GradientDirection::vertical) {
        gradient = QLinearGradient(rect.topLeft(), rect.bottomLeft());
    } else if (mirrored) {
        gradient = QLinearGradient(rect.topRight(), rect.bottomLeft());
    } else {
        gradient = QLinearGradient(rect.topLeft(), rect.bottomRight());
    }
    const qsizetype count = colors.size();
    // With n colours, stop i sits at i/(n−1); three colours give 0, 0.5 and 1. A single colour
    // sits at 0, and an empty list adds no stops.
    for (qsizetype i = 0; i < count; ++i)
        gradient.setColorAt(count == 1 ? 0.0 : double(i) / double(count - 1),
                            colors[i].value<QColor>());
    return gradient;
}

void fillRoundedGradient(QPainter& painter, const QRectF& rect, qreal radius,
                         const QVariantList& colors, GradientDirection direction, bool mirrored) {
    const qreal corner = std::min({radius, rect.width() / 2, rect.height() / 2});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradientOver(rect, colors, direction, mirrored));
    painter.drawRoundedRect(rect, corner, corner);
}

} // namespace kavo::ui
