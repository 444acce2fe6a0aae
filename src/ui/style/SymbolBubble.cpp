/*
 * Draws a bubble as one picture: a filled circle, an optional ring and a symbol glyph, at the
 * item's size in device pixels. Every setter goes through set(), which changes the field through
 * assign() and emits lookChanged only when the value differs, and the look is then drawn again.
 * lookKey() names the look for sharing only while the symbol is at its resting scale.
 */
#include "SymbolBubble.h"

#include "SymbolItem.h"

#include <QPainter>

namespace kavo::ui {

SymbolBubble::SymbolBubble(QQuickItem* parent)
    : OverlayPicture(parent) {}

template <typename T>
void SymbolBubble::set(T& field, const T& value) {
    // One signal serves every property, since each of them feeds the same picture.
    if (assign(field, value))
        emit lookChanged();
}

void SymbolBubble::setSymbol(const QString& symbol) {
    if (m_symbol == symbol)
        return;
    // The glyph is looked up before set() marks the look changed, so the redraw sees the new
    // glyph. An unknown name leaves no glyph, and only the circle and ring are drawn.
    m_glyph = glyphOf(symbol);
    set(m_symbol, symbol);
}

void SymbolBubble::setSymbolSize(qreal size) {
    set(m_symbolSize, size);
}
void SymbolBubble::setSymbolColor(const QColor& color) {
    set(m_symbolColor, color);
}
void SymbolBubble::setSymbolOpacity(qreal opacity) {
    set(m_symbolOpacity, opacity);
}
void SymbolBubble::setSymbolScale(qreal scale) {
    set(m_symbolScale, scale);
}
void SymbolBubble::setFill(const QColor& fill) {
    set(m_fill, fill);
}
void SymbolBubble::setFillOpacity(qreal opacity) {
    set(m_fillOpacity, opacity);
}
void SymbolBubble::setBorderColor(const QColor& color) {
    set(m_borderColor, color);
}
void SymbolBubble::setBorderWidth(qreal width) {
    set(m_borderWidth, width);
}
void SymbolBubble::setMirrored(bool mirrored) {
    set(m_mirrored, mirrored);
}

QString SymbolBubble::lookKey() const {
    // A spring's steps pass.
    if (m_symbolScale != 1)
        return {};
    return QStringLiteral("bubble %1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(m_symbol)
        .arg(m_symbolSize)
        .arg(m_symbolColor.name(QColor::HexArgb))
        .arg(m_symbolOpacity)
        .arg(m_symbolScale)
        .arg(m_fill.name(QColor::HexArgb))
        .arg(m_fillOpacity)
        .arg(m_borderColor.name(QColor::HexArgb))
        .arg(m_borderWidth)
        .arg(m_mirrored ? u"rtl" : u"ltr");
}

QImage SymbolBubble::draw(QSize pixels, qreal ratio) const {
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    // The image carries the ratio, so drawing happens in item units: 48 by 48 pixels at ratio 2
    // gives bounds of 24 by 24.
    const QRectF bounds(QPointF(0, 0), QSizeF(pixels) / ratio);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(m_fillOpacity);
    painter.setBrush(m_fill);
    painter.drawEllipse(bounds);
    // The ring is drawn with the fill's opacity still set, half its width in from the edge so it
    // stays inside the circle.
    if (m_borderWidth > 0) {
        const qreal half = m_borderWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawEllipse(bounds.adjusted(half, half, -half, -half));
    }
    if (m_glyph && m_symbolSize > 0) {
        // The symbol is drawn at the bubble's size and ratio, centred, with no gradient.
        const QImage symbol = SymbolItem::draw(*m_glyph, m_symbolSize, bounds.size(), ratio,
                                               m_symbolColor, {}, m_mirrored);
        painter.setOpacity(m_symbolOpacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_symbolScale != 1);
        // Scaled about the centre: at scale 1.2, a 24-unit bubble's symbol covers 28.8 units and
        // is cut at the image's edge.
        painter.translate(bounds.center());
        painter.scale(m_symbolScale, m_symbolScale);
        painter.translate(-bounds.center());
        painter.drawImage(bounds, symbol);
    }
    return out;
}

} // namespace kavo::ui
