#pragma once

#include <QStringView>

namespace kavo {

// Whether `candidate` is a later version than `installed`: dot-separated parts compared as
// decimal numbers, position by position. Empty parts are dropped, a part that is not a
// number counts 0, and a missing position counts 0, so 1.10 is newer than 1.9, 2 equals 2.0
// and 1.0.a equals 1.0.
bool isNewerVersion(QStringView candidate, QStringView installed);

} // namespace kavo
