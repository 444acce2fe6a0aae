#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kavo {

// Replaces every ill-formed UTF-8 sequence with U+FFFD, one replacement per maximal subpart
// (the Unicode standard's recommended practice), so one bad byte inside a string keeps the
// rest of a large answer readable.
QByteArray repairUtf8(QByteArrayView bytes);

} // namespace kavo
