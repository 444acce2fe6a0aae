/*
 * Converts content kinds to and from their raw text and builds kind-and-id keys;
 * contentKindFromRaw matches exactly, so "Movie" or any unknown text gives no kind.
 */
#include "ContentKind.h"

namespace kavo {

QString rawValue(ContentKind kind) {
    switch (kind) {
    case ContentKind::live:
        return QStringLiteral("live");
    case ContentKind::movie:
        return QStringLiteral("movie");
    case ContentKind::series:
        return QStringLiteral("series");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<ContentKind> contentKindFromRaw(QStringView raw) {
    for (ContentKind kind : {ContentKind::live, ContentKind::movie, ContentKind::series}) {
        if (raw == rawValue(kind))
            return kind;
    }
    return std::nullopt;
}

QString contentKey(ContentKind kind, qint64 id) {
    // For example, series 42 gives "series:42".
    return rawValue(kind) + u':' + QString::number(id);
}

} // namespace kavo
