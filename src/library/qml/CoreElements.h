#pragma once

#include "library/RecordListModel.h"
#include "library/SeriesDetailLoader.h"

#include <QtQml/qqml.h>

// The core's objects that QML makes or receives.
namespace kavo::qml {

struct SeriesDetailLoaderForeign {
    Q_GADGET
    QML_FOREIGN(kavo::SeriesDetailLoader)
    QML_NAMED_ELEMENT(SeriesDetailLoader)
};

struct CatalogListModelForeign {
    Q_GADGET
    QML_FOREIGN(kavo::CatalogListModel)
    QML_NAMED_ELEMENT(CatalogListModel)
    QML_UNCREATABLE("The library makes its list models")
};

} // namespace kavo::qml
