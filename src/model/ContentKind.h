#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace kavo {
Q_NAMESPACE

// The three kinds of content; the raw text is stored in the database and in content keys.
enum class ContentKind { live, movie, series };
Q_ENUM_NS(ContentKind)

QString rawValue(ContentKind kind);
std::optional<ContentKind> contentKindFromRaw(QStringView raw);

// "movie:42": identifies an item for favourites and history across all servers.
QString contentKey(ContentKind kind, qint64 id);

} // namespace kavo
