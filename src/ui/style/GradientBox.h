/*
 * Declares GradientBox, a painted Qt Quick item whose six properties each carry their own change
 * signal, except that the border colour and width share one. The item holds only plain values; the
 * painting in paint() reads all of them fresh on every repaint, so there is no cached drawing to
 * keep in step with the properties. `colors` is a QVariantList because QML passes arrays that way;
 * each entry is read as a QColor when the gradient is built.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// A rounded rectangle filled with a gradient, leading top to trailing bottom or top to bottom,
// with an optional border. Solid fills are plain Rectangles; Qt Quick's own gradients cannot
// run diagonally.
class GradientBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(bool vertical READ isVertical WRITE setVertical NOTIFY verticalChanged)
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY mirroredChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderChanged)

public:
    explicit GradientBox(QQuickItem* parent = nullptr);

    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);
    bool isVertical() const { return m_vertical; }
    void setVertical(bool vertical);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);

    void paint(QPainter* painter) override;

signals:
    // These signals are emitted only when the value actually changes.
    void colorsChanged();
    void verticalChanged();
    void mirroredChanged();
    void radiusChanged();
    // Shared by borderColor and borderWidth.
    void borderChanged();

private:
    template <typename T>
    void assign(T& field, const T& value, void (GradientBox::*changed)());

    // The colours are spread evenly from the leading corner, or from the top when vertical.
    QVariantList m_colors;
    bool m_vertical = false;
    bool m_mirrored = false;
    // This is the radius as requested; paint() limits it to half the shorter side.
    qreal m_radius = 0;
    // While this stays transparent no border is drawn, whatever the width.
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
};

} // namespace kavo::ui
