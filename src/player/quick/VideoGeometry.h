#pragma once

#include <QRectF>
#include <QSizeF>

namespace kavo::player {

// The part of a picture that is shown: all of it, or its centre cut to 16:9 when cropping.
QRectF visibleSource(QSizeF picture, bool cropToWide);

// Where a source of that size is drawn inside `bounds`: as large as fits without distortion,
// centred, with black bars on the sides left free.
QRectF fittedRect(QSizeF source, const QRectF& bounds);

} // namespace kavo::player
