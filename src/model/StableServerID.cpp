/*
 * Turns text into a repeatable QUuid through SHA-256, so the same text always gives the same
 * identifier.
 */
#include "StableServerID.h"

#include <QCryptographicHash>

namespace kavo {

QUuid stableServerID(const QString& text) {
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return QUuid::fromRfc4122(QByteArrayView(digest).first(16));
}

} // namespace kavo
