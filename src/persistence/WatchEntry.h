#pragma once

#include "model/ContentKind.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace kavo {

// One item of the watch history, as the history screen and the continue-watching row show it.
struct WatchEntry {
    Q_GADGET
    Q_PROPERTY(kavo::ContentKind kind MEMBER kind)
    Q_PROPERTY(qint64 contentID MEMBER contentID)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(double lastWatched MEMBER lastWatched)
    Q_PROPERTY(QString id READ id)

public:
    ContentKind kind = ContentKind::movie;
    qint64 contentID = 0;
    double fraction = 0;    // where playback stopped; 0 when none is stored
    double lastWatched = 0; // seconds since 1970-01-01 UTC; 0 when none is recorded

    QString id() const { return contentKey(kind, contentID); }
    friend bool operator==(const WatchEntry&, const WatchEntry&) = default;
};

size_t qHash(const WatchEntry& entry, size_t seed = 0);

// The kind and id a content key names: exactly two non-empty parts around ":", a known kind
// and a decimal integer. Nothing for any other text.
struct ContentRef {
    ContentKind kind;
    qint64 id;
};
std::optional<ContentRef> parseContentKey(const QString& key);

} // namespace kavo
