#pragma once

#include <QString>
#include <QUuid>

namespace kavo {

// A UUID made of the first 16 bytes of the SHA-256 digest of the text's UTF-8 bytes (no
// version or variant bits set), so equal texts always give equal identifiers.
QUuid stableServerID(const QString& text);

} // namespace kavo
