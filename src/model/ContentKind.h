#pragma once

#include <QString>
#include <optional>

namespace kavo {

// The three kinds of content; the raw text is stored in the database and in content keys.
enum class ContentKind { live, movie, series };

QString rawValue(ContentKind kind);
std::optional<ContentKind> contentKindFromRaw(QStringView raw);

// "movie:42": identifies an item for favourites and history across all servers.
QString contentKey(ContentKind kind, qint64 id);

} // namespace kavo
