/*
 * Geometry for the video view: which part of a picture is shown, and where it lands inside the
 * item.
 */
#include "VideoGeometry.h"

#include <algorithm>

namespace kavo::player {

QRectF visibleSource(QSizeF picture, bool cropToWide) {
    const QRectF whole(QPointF(0, 0), picture);
    if (!cropToWide || picture.isEmpty())
        return whole;
    constexpr double wide = 16.0 / 9.0;
    const double ratio = picture.width() / picture.height();
    // Wider than 16:9 loses its sides: 1920x800 keeps a width of 800 × 16/9 ≈ 1422.2 at x ≈ 248.9;
    // otherwise the top and bottom go, so 1440x1080 keeps a height of 810 at y = 135.
    if (ratio > wide) {
        const double width = picture.height() * wide;
        return {(picture.width() - width) / 2, 0, width, picture.height()};
    }
    const double height = picture.width() / wide;
    return {0, (picture.height() - height) / 2, picture.width(), height};
}

QRectF fittedRect(QSizeF source, const QRectF& bounds) {
    if (source.isEmpty() || bounds.isEmpty())
        return {};
    const double scale =
        std::min(bounds.width() / source.width(), bounds.height() / source.height());
    const QSizeF size = source * scale;
    return {bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2,
            size.width(), size.height()};
}

} // namespace kavo::player
