#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace kavo::ui {

// Steps of the keyboard across lists. A list's cells stand in the window's focus chain in the
// order they were made, not in their places, so stepping out of a list one item at a time
// could land on a cell out of sight. Holds nothing.
class FocusChain : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether `item` is `container` or lies inside it.
    Q_INVOKABLE bool within(QQuickItem* item, QQuickItem* container) const;
    // Gives the keyboard to the first item after `from` (before it when not `forward`) in the
    // focus chain that lies outside `container`; false when there is none.
    Q_INVOKABLE bool leave(QQuickItem* container, QQuickItem* from, bool forward) const;
};

} // namespace kavo::ui
