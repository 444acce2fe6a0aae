/*
 * Draws the placeholder picture of a remote image as a rounded, diagonal gradient. It also names
 * each look by its size, radius, direction and colours, so that a caller can keep one drawing per
 * name.
 */
#include "PlaceholderPicture.h"

#include "ui/style/GradientBrush.h"

#include <QColor>
#include <QPainter>

namespace kavo::ui {

QString PlaceholderLook::key() const {
    QString key = QStringLiteral("placeholder %1x%2 %3 %4")
                      .arg(pixels.width())
                      .arg(pixels.height())
                      .arg(radius)
                      .arg(mirrored ? u"rtl" : u"ltr");
    // Each colour is written as #AARRGGBB so that alpha counts. A 100x60 look with radius 8, not
    // mirrored, with red then blue, gives "placeholder 100x60 8 ltr #ffff0000 #ff0000ff".
    for (const QVariant& color : colors)
        key += u' ' + color.value<QColor>().name(QColor::HexArgb);
    return key;
}

QImage drawPlaceholder(const PlaceholderLook& look) {
    if (look.pixels.isEmpty() || look.colors.isEmpty())
        return {};
    QImage out(look.pixels, QImage::Format_ARGB32_Premultiplied);
    // A transparent fill keeps the area outside the rounded corners see-through.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    fillRoundedGradient(painter, QRectF(QPointF(0, 0), look.pixels), look.radius, look.colors,
                        GradientDirection::diagonal, look.mirrored);
    return out;
}

} // namespace kavo::ui
