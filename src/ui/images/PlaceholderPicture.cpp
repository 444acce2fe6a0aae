#include "PlaceholderPicture.h"

#include "ui/style/GradientBrush.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

namespace kavo::ui {

QString PlaceholderLook::key() const {
    QString key = QStringLiteral("placeholder %1x%2 %3 %4")
                      .arg(pixels.width())
                      .arg(pixels.height())
                      .arg(radius)
                      .arg(mirrored ? u"rtl" : u"ltr");
    for (const QVariant& color : colors)
        key += u' ' + color.value<QColor>().name(QColor::HexArgb);
    return key;
}

QImage drawPlaceholder(const PlaceholderLook& look) {
    if (look.pixels.isEmpty() || look.colors.isEmpty())
        return {};
    QImage out(look.pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QRectF bounds(QPointF(0, 0), look.pixels);
    const qreal radius = std::min({look.radius, bounds.width() / 2, bounds.height() / 2});
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradientOver(bounds, look.colors, GradientDirection::diagonal, look.mirrored));
    painter.drawRoundedRect(bounds, radius, radius);
    return out;
}

} // namespace kavo::ui
