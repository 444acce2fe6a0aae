#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariantList>

namespace kavo::ui {

// How a remote image looks until its picture is drawn: `colors` as a gradient from the top
// leading corner to the bottom trailing one (the leading edge on the right when `mirrored`),
// in a rectangle of `pixels` with corners rounded to `radius`.
struct PlaceholderLook {
    QSize pixels;
    qreal radius = 0;
    QVariantList colors;
    bool mirrored = false;

    // Names the look, for keeping one drawing of it.
    QString key() const;
};

// The placeholder for `look`; a null image for an empty size or no colours.
QImage drawPlaceholder(const PlaceholderLook& look);

} // namespace kavo::ui
