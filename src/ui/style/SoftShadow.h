#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The blurred shadow of a rounded rectangle. The item is larger than the shape by `blur` on
// every side, so that the shadow can spread; the shape is its centre.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // The corner radius of the shape that casts the shadow.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    // How far the shadow spreads beyond the shape.
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY changed)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor m_color = QColor(0, 0, 0, 64);
    qreal m_radius = 0;
    qreal m_blur = 8;
};

// The shadow's coverage: the shape of `size` (less `blur` on every side) with rounded corners,
// blurred by three box passes that approach a Gaussian. One byte of coverage per pixel.
QImage shadowCoverage(QSize size, qreal radius, qreal blur);

} // namespace kavo::ui
