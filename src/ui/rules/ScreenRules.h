#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The screens' layout decisions, for QML. Holds nothing.
class ScreenRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE qreal rowCardWidth(qreal availableWidth) const;
    Q_INVOKABLE bool showsProgress(double fraction) const;
};

} // namespace kavo::ui
