/*
 * Hashes watch entries and parses content keys back into a kind and an id.
 */
#include "WatchEntry.h"

#include "model/LenientReaders.h"

#include <QHashFunctions>

namespace kavo {

size_t qHash(const WatchEntry& entry, size_t seed) {
    // Hashes the same four fields that the defaulted == compares, so equal entries always hash
    // alike.
    return qHashMulti(seed, int(entry.kind), entry.contentID, entry.fraction, entry.lastWatched);
}

std::optional<ContentRef> parseContentKey(const QString& key) {
    const QStringList parts = key.split(u':', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    const auto kind = contentKindFromRaw(parts[0]);
    const auto id = parseStrictInteger(parts[1].toStdString());
    if (!kind || !id)
        return std::nullopt;
    return ContentRef{*kind, *id};
}

} // namespace kavo
