/*
 * Shows one glyph of the bundled icon font as a picture. Setters store the value, emit its signal
 * and call changed(), which only asks for a polish, so several changes before a frame lead to one
 * updatePolish(). updatePolish() builds a key from every drawing input and takes the picture from
 * the window's store, drawing it through draw() when needed. updatePaintNode() then shows the
 * picture with linear filtering. draw() is also used by other items, with their own box and ratio.
 */
#include "SymbolItem.h"

#include "GradientBrush.h"
#include "PictureNode.h"
#include "SymbolNames.h"
#include "WindowPictures.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QRawFont>

namespace kavo::ui {
namespace {

Q_LOGGING_CATEGORY(uiLog, "kavo.ui")

} // namespace

SymbolItem::SymbolItem(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setImplicitSize(m_size, m_size);
}

QString SymbolItem::fontFamily() {
    // Loaded on first use and kept for the process. If the font fails to load, the warning is
    // given once and an empty family is returned every time.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/qt/qml/Kavo/UI/Style/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            qCWarning(uiLog) << "the icon font could not be loaded";
        return families.value(0);
    }();
    return family;
}

void SymbolItem::setName(const QString& name) {
    if (m_name == name)
        return;
    m_name = name;
    // An empty name gives no glyph and no warning; any other name without a glyph is warned about
    // and draws nothing.
    m_glyph = symbolGlyph(name);
    // Told through QML's own warnings, which fail the interface's tests.
    if (!m_glyph && !name.isEmpty())
        qmlWarning(this) << "unknown symbol name: " << name;
    emit nameChanged();
    changed();
}

void SymbolItem::setSize(qreal size) {
    if (qFuzzyCompare(m_size, size))
        return;
    m_size = size;
    // The item's natural size follows the symbol size, so a symbol without a set width and height
    // is size by size.
    setImplicitSize(size, size);
    emit sizeChanged();
    changed();
}

void SymbolItem::setColor(const QColor& color) {
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    changed();
}

void SymbolItem::setGradient(const QVariantList& gradient) {
    if (m_gradient == gradient)
        return;
    m_gradient = gradient;
    emit gradientChanged();
    changed();
}

void SymbolItem::setMirrored(bool mirrored) {
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    emit mirroredChanged();
    changed();
}

QImage SymbolItem::draw(char32_t glyph, qreal size, QSizeF box, qreal ratio, const QColor& color,
                        const QVariantList& gradient, bool mirrored) {
    const QSize pixels = (box * ratio).toSize();
    // An empty box or a size of 0 or less gives a null image. A box of 24 by 24 at ratio 2 gives
    // 48 by 48 pixels, painted in item units through the image's ratio.
    if (pixels.isEmpty() || size <= 0)
        return {};
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QFont font(fontFamily());
    // At least one pixel: a size of 0.4 would otherwise round to 0.
    font.setPixelSize(qMax(1, qRound(size)));
    const QString text = QString::fromUcs4(&glyph, 1);
    // The glyph's outline straight from the font: no text shaping, so no direction of text
    // can swap a symbol for its mirrored form.
    const QRawFont rawFont = QRawFont::fromFont(font);
    const QList<quint32> indexes = rawFont.glyphIndexesForString(text);
    // A glyph the font lacks gives a transparent image of the box's size rather than a null one.
    if (indexes.isEmpty())
        return out;
    QPainterPath path = rawFont.pathForGlyph(indexes.first());
    const QRectF glyphBounds = path.boundingRect();
    // Each symbol is drawn inside its own box of the font (advance by ascent plus descent);
    // centring that box keeps the icons' designed optical balance.
    const QList<QPointF> advances = rawFont.advancesForGlyphIndexes(indexes);
    const QRectF fontBox(0, -rawFont.ascent(), advances.isEmpty() ? size : advances.first().x(),
                         rawFont.ascent() + rawFont.descent());
    // Centres the font box, not the glyph's outline. With an advance of 24, ascent 20 and descent
    // 4, the box centre is (12, -8), so in a 24 by 24 box the offset is (0, 20), placing the
    // baseline 20 units down.
    const QPointF offset(box.width() / 2 - fontBox.center().x(),
                         box.height() / 2 - fontBox.center().y());
    path.translate(offset);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (gradient.isEmpty())
        painter.setBrush(color);
    else
        painter.setBrush(gradientOver(glyphBounds.translated(offset), gradient,
                                      GradientDirection::diagonal, mirrored));
    painter.drawPath(path);
    return out;
}

void SymbolItem::changed() {
    // The picture is rebuilt in updatePolish() before the next frame; all polish() requests made
    // before that frame lead to one rebuild.
    polish();
}

void SymbolItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A new ratio or window changes the pixels, or which window's store is used.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        changed();
}

void SymbolItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        changed();
}

void SymbolItem::updatePolish() {
    // With nothing to show, the picture is emptied, and pictureNode() removes the node on the next
    // update.
    if (!window() || !m_glyph || m_size <= 0 || width() <= 0 || height() <= 0) {
        m_picture = QImage();
    } else {
        const qreal ratio = window()->effectiveDevicePixelRatio();
        // Every input of draw() is in the key, with the gradient colours appended one by one, so
        // items with the same look share one picture and any changed input draws another.
        QString key = QStringLiteral("symbol %1 %2 %3x%4 %5 %6 %7")
                          .arg(uint(*m_glyph))
                          .arg(m_size)
                          .arg(width())
                          .arg(height())
                          .arg(ratio)
                          .arg(m_color.name(QColor::HexArgb))
                          .arg(m_mirrored ? u"rtl" : u"ltr");
        for (const QVariant& color : m_gradient)
            key += u' ' + color.value<QColor>().name(QColor::HexArgb);
        m_picture = WindowPictures::of(*window()).picture(key, [&] {
            return draw(*m_glyph, m_size, QSizeF(width(), height()), ratio, m_color, m_gradient,
                        m_mirrored);
        });
    }
    update();
}

QSGNode* SymbolItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    // Symbols spring, scale and turn: filtered under any such change.
    return pictureNode(*this, node, m_picture, m_nodePicture, QSGTexture::Linear);
}

} // namespace kavo::ui
