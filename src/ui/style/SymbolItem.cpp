#include "SymbolItem.h"

#include "GradientBrush.h"
#include "SymbolNames.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QQmlInfo>
#include <QRawFont>

namespace kavo::ui {
namespace {

Q_LOGGING_CATEGORY(uiLog, "kavo.ui")

} // namespace

SymbolItem::SymbolItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

QString SymbolItem::fontFamily() {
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
    m_glyph = symbolGlyph(name);
    // Told through QML's own warnings, which fail the interface's tests.
    if (!m_glyph && !name.isEmpty())
        qmlWarning(this) << "unknown symbol name: " << name;
    emit nameChanged();
    update();
}

void SymbolItem::setSize(qreal size) {
    if (qFuzzyCompare(m_size, size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void SymbolItem::setColor(const QColor& color) {
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SymbolItem::setGradient(const QVariantList& gradient) {
    if (m_gradient == gradient)
        return;
    m_gradient = gradient;
    emit gradientChanged();
    update();
}

void SymbolItem::setMirrored(bool mirrored) {
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    emit mirroredChanged();
    update();
}

void SymbolItem::paint(QPainter* painter) {
    if (!m_glyph || m_size <= 0)
        return;
    QFont font(fontFamily());
    font.setPixelSize(qMax(1, qRound(m_size)));
    const char32_t glyph = *m_glyph;
    const QString text = QString::fromUcs4(&glyph, 1);
    // The glyph's outline straight from the font: no text shaping, so no direction of text
    // can swap a symbol for its mirrored form.
    const QRawFont rawFont = QRawFont::fromFont(font);
    const QList<quint32> indexes = rawFont.glyphIndexesForString(text);
    if (indexes.isEmpty())
        return;
    QPainterPath path = rawFont.pathForGlyph(indexes.first());
    const QRectF glyphBounds = path.boundingRect();
    // Each symbol is drawn inside its own box of the font (advance by ascent plus descent);
    // centring that box keeps the icons' designed optical balance.
    const QList<QPointF> advances = rawFont.advancesForGlyphIndexes(indexes);
    const QRectF box(0, -rawFont.ascent(), advances.isEmpty() ? m_size : advances.first().x(),
                     rawFont.ascent() + rawFont.descent());
    const QPointF offset(width() / 2 - box.center().x(), height() / 2 - box.center().y());
    path.translate(offset);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (m_gradient.isEmpty())
        painter->setBrush(m_color);
    else
        painter->setBrush(gradientOver(glyphBounds.translated(offset), m_gradient,
                                       GradientDirection::diagonal, m_mirrored));
    painter->drawPath(path);
}

} // namespace kavo::ui
