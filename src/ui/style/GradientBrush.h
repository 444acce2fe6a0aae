#pragma once

#include <QLinearGradient>
#include <QRectF>
#include <QVariantList>

class QPainter;

namespace kavo::ui {

// How a gradient crosses a shape.
enum class GradientDirection {
    // From the top leading corner to the bottom trailing one.
    diagonal,
    // From top to bottom.
    vertical,
};

// `colors` spread evenly over `rect` in `direction`; `mirrored` puts the leading edge on the
// right.
QLinearGradient gradientOver(const QRectF& rect, const QVariantList& colors,
                             GradientDirection direction, bool mirrored);

// Fills a rectangle with corners rounded to `radius` (at most half its shorter side) with
// `colors` as gradientOver spreads them, antialiased and without an outline.
void fillRoundedGradient(QPainter& painter, const QRectF& rect, qreal radius,
                         const QVariantList& colors, GradientDirection direction, bool mirrored);

} // namespace kavo::ui
