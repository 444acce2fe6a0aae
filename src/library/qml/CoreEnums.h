#pragma once

#include "library/LoadPhase.h"
#include "library/SortOption.h"
#include "model/ContentKind.h"
#include "settings/Appearance.h"

#include <QObject>
#include <QtQml/qqml.h>

// The core's enumerations under the names QML looks them up by. QML finds enum keys only
// when they start with a capital letter, so each is mirrored here with capitalised keys and
// the same values; the core's properties and invokables take and give those values.
namespace kavo::qml {

namespace ContentKindEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentKind)
enum Value {
    Live = int(kavo::ContentKind::live),
    Movie = int(kavo::ContentKind::movie),
    Series = int(kavo::ContentKind::series),
};
Q_ENUM_NS(Value)
} // namespace ContentKindEnum

namespace LoadPhaseEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(LoadPhase)
enum Kind {
    Idle = int(kavo::LoadPhase::Kind::idle),
    Loading = int(kavo::LoadPhase::Kind::loading),
    Ready = int(kavo::LoadPhase::Kind::ready),
    Failed = int(kavo::LoadPhase::Kind::failed),
};
Q_ENUM_NS(Kind)
} // namespace LoadPhaseEnum

namespace SortOptionEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(SortOption)
enum Value {
    Name = int(kavo::SortOption::name),
    Category = int(kavo::SortOption::category),
    Newest = int(kavo::SortOption::newest),
    MostWatched = int(kavo::SortOption::mostWatched),
    Favorites = int(kavo::SortOption::favorites),
};
Q_ENUM_NS(Value)
} // namespace SortOptionEnum

namespace AppearanceEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(Appearance)
enum Value {
    System = int(kavo::Appearance::system),
    Light = int(kavo::Appearance::light),
    Dark = int(kavo::Appearance::dark),
};
Q_ENUM_NS(Value)
} // namespace AppearanceEnum

// The core's own enumerations, named for the QML tools only: properties of these types then
// resolve. QML code uses the capitalised keys above.
namespace ContentKindType {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(kavo)
QML_ANONYMOUS
} // namespace ContentKindType

namespace SortOptionType {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(kavo::sorting)
QML_ANONYMOUS
} // namespace SortOptionType

namespace AppearanceType {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(kavo::appearance)
QML_ANONYMOUS
} // namespace AppearanceType

} // namespace kavo::qml
