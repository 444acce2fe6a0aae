#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// One of the design's symbols, drawn by name from the icon font, in a colour or filled with a
// gradient (leading top to trailing bottom). An unknown name draws nothing and is reported.
// The window keeps one drawing of each symbol as shown and shares it: a grid shows the same
// few symbols on every cell.
class SymbolItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbol)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The glyph's size in pixels; the item's implicit size.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Colours spread evenly from the top leading corner to the bottom trailing one; when
    // empty, `color` fills the symbol.
    Q_PROPERTY(QVariantList gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    // Right to left: the leading corner is on the right.
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY mirroredChanged)

public:
    explicit SymbolItem(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QVariantList gradient() const { return m_gradient; }
    void setGradient(const QVariantList& gradient);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);

    // The glyph at `size` pixels centred in a `box`, drawn for a screen of `ratio` device
    // pixels to the pixel.
    static QImage draw(char32_t glyph, qreal size, QSizeF box, qreal ratio, const QColor& color,
                       const QVariantList& gradient, bool mirrored);

    // The icon font's family, registered with the application on first use.
    static QString fontFamily();

signals:
    void nameChanged();
    void sizeChanged();
    void colorChanged();
    void gradientChanged();
    void mirroredChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    // Draws anew before the next frame; the changes of one binding pass come together.
    void changed();

    QString m_name;
    qreal m_size = 17;
    QColor m_color = Qt::black;
    QVariantList m_gradient;
    bool m_mirrored = false;
    std::optional<char32_t> m_glyph;
    QImage m_picture;
    qint64 m_nodePicture = 0;
};

} // namespace kavo::ui
