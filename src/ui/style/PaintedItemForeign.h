#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// Qt 6.4's own type descriptions leave out the painted item our drawing items derive from;
// naming it here lets the QML tools follow them down to Item.
struct PaintedItemForeign {
    Q_GADGET
    QML_FOREIGN(QQuickPaintedItem)
    QML_ANONYMOUS
};

} // namespace kavo::ui
