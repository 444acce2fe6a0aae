#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The application's logo, drawn from its vector file at whatever size the item has. Drawn
// directly rather than through an Image so that no decoded copy sits in Qt Quick's image cache.
class LogoItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LogoItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
};

} // namespace kavo::ui
