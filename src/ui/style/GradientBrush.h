#pragma once

#include <QLinearGradient>
#include <QRectF>
#include <QVariantList>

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

} // namespace kavo::ui
