/*
 * Draws a capsule that holds an optional symbol followed by a line of text, as an OverlayPicture.
 * Each setter goes through set(), which recomputes the implicit size from the measured text,
 * symbol size, spacing and padding, then emits lookChanged. draw() paints the pill and centres the
 * line within whatever pixel size it is given. lookKey() names every input that draw() depends on,
 * so pictures with the same look can be shared.
 */
#include "CapsuleLabel.h"

#include "SymbolItem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kavo::ui {

CapsuleLabel::CapsuleLabel(QQuickItem* parent)
    : OverlayPicture(parent) {
    updateImplicitSize();
}

// Does nothing when assign reports no change, so setting a property to the value it already has
// neither resizes the item nor emits lookChanged.
template <typename T>
void CapsuleLabel::set(T& field, const T& value) {
    if (!assign(field, value))
        return;
    updateImplicitSize();
    emit lookChanged();
}

void CapsuleLabel::setText(const QString& text) {
    set(m_text, text);
}
void CapsuleLabel::setFont(const QFont& font) {
    set(m_font, font);
}
void CapsuleLabel::setColor(const QColor& color) {
    set(m_color, color);
}
void CapsuleLabel::setFill(const QColor& fill) {
    set(m_fill, fill);
}
void CapsuleLabel::setSymbolSize(qreal size) {
    set(m_symbolSize, size);
}
void CapsuleLabel::setSpacing(qreal spacing) {
    set(m_spacing, spacing);
}
void CapsuleLabel::setHorizontalPadding(qreal padding) {
    set(m_horizontalPadding, padding);
}
void CapsuleLabel::setVerticalPadding(qreal padding) {
    set(m_verticalPadding, padding);
}
void CapsuleLabel::setMirrored(bool mirrored) {
    set(m_mirrored, mirrored);
}

// The early return stops a repeated name from looking its glyph up again and repeating the
// unknown-symbol warning. The glyph is stored before set(), so it is already current when
// lookChanged is emitted.
void CapsuleLabel::setSymbol(const QString& symbol) {
    if (m_symbol == symbol)
        return;
    m_glyph = glyphOf(symbol);
    set(m_symbol, symbol);
}

QSizeF CapsuleLabel::textSize() const {
    const QFontMetricsF metrics(m_font);
    // Both sizes are rounded up to whole units, so the implicit size never cuts into the text.
    return {std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height())};
}

// The symbol's size and the spacing are counted whether or not a glyph was found. For example,
// with symbolSize 12, spacing 4, a 30×17 text, horizontal padding 8 and vertical padding 3, the
// result is 12+4+30+16 = 62 wide by max(12,17)+6 = 23 high.
void CapsuleLabel::updateImplicitSize() {
    if (m_text.isEmpty()) {
        setImplicitSize(0, 0);
        return;
    }
    const QSizeF text = textSize();
    setImplicitSize(m_symbolSize + m_spacing + text.width() + 2 * m_horizontalPadding,
                    std::max(m_symbolSize, text.height()) + 2 * m_verticalPadding);
}

// Padding is left out because draw() never reads it; padding affects the picture only through the
// item's size, which OverlayPicture adds to the key.
QString CapsuleLabel::lookKey() const {
    return QStringLiteral("capsule %1 %2 %3 %4 %5 %6 %7 %8")
        .arg(m_text, m_font.toString(), m_color.name(QColor::HexArgb), m_fill.name(QColor::HexArgb),
             m_symbol)
        .arg(m_symbolSize)
        .arg(m_spacing)
        .arg(m_mirrored ? u"rtl" : u"ltr");
}

QImage CapsuleLabel::draw(QSize pixels, qreal ratio) const {
    // No text gives a null image, which matches the zero implicit size.
    if (m_text.isEmpty())
        return {};
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    const QRectF bounds(QPointF(0, 0), QSizeF(pixels) / ratio);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    // A radius of half the shorter side rounds the ends fully into a capsule.
    const qreal radius = std::min(bounds.width(), bounds.height()) / 2;
    painter.drawRoundedRect(bounds, radius, radius);

    // The line, centred: the symbol leads, on the right when mirrored.
    const QSizeF text = textSize();
    const qreal lineWidth = m_symbolSize + m_spacing + text.width();
    const qreal left = (bounds.width() - lineWidth) / 2;
    const qreal symbolLeft = m_mirrored ? left + lineWidth - m_symbolSize : left;
    const qreal textLeft = m_mirrored ? left : left + m_symbolSize + m_spacing;
    // An unknown or empty symbol draws no glyph but still keeps its space in the line.
    if (m_glyph) {
        const QSizeF box(m_symbolSize, m_symbolSize);
        const QRectF symbolRect(QPointF(symbolLeft, (bounds.height() - box.height()) / 2), box);
        painter.drawImage(symbolRect, SymbolItem::draw(*m_glyph, m_symbolSize, box, ratio, m_color,
                                                       {}, m_mirrored));
    }
    painter.setFont(m_font);
    painter.setPen(m_color);
    // The text box is one unit wider than the measured width and is placed so the text is centred
    // vertically.
    painter.drawText(
        QRectF(textLeft, (bounds.height() - text.height()) / 2, text.width() + 1, text.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    return out;
}

} // namespace kavo::ui
