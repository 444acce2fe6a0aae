#pragma once

#include "GridRule.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

namespace GridDensityEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(GridDensity)
enum Value {
    Posters = int(GridDensity::posters),
    Rows = int(GridDensity::rows),
};
Q_ENUM_NS(Value)
} // namespace GridDensityEnum

// The columns of a grid as QML reads them.
struct GridColumnsValue {
    Q_GADGET
    QML_VALUE_TYPE(gridColumns)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(qreal cellWidth MEMBER cellWidth CONSTANT)

public:
    int count = 1;
    qreal cellWidth = 0;
};

// The components' layout and text decisions, for QML. Holds nothing.
class ViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE kavo::ui::GridColumnsValue
    gridColumns(qreal availableWidth, kavo::ui::GridDensityEnum::Value density, qreal gap) const;
    // The badge text of a rating (a number, or undefined for none); empty when no badge.
    Q_INVOKABLE QString ratingText(const QVariant& rating) const;
};

} // namespace kavo::ui
