#pragma once

#include "model/Records.h"
#include "persistence/WatchEntry.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kavo {
class LibraryViewModel;
}

namespace kavo::ui {

// An entry of the watch history joined with its item in the catalogue on screen.
struct WatchedItem {
    ContentKind kind = ContentKind::movie;
    qint64 contentID = 0;
    QString title;
    std::optional<QString> imageURL;
    double fraction = 0;

    // "m42" for film 42, "s42" for series 42, "l42" for channel 42: unique across kinds.
    QString identity() const;
    friend bool operator==(const WatchedItem&, const WatchedItem&) = default;
};

// How items are found by id in the catalogue on screen.
struct CatalogLookup {
    std::function<std::optional<LiveChannel>(qint64)> channel;
    std::function<std::optional<Movie>(qint64)> movie;
    std::function<std::optional<Series>(qint64)> series;

    static CatalogLookup of(const LibraryViewModel& library);
};

// The entry's item, or nothing when the catalogue does not hold it.
std::optional<WatchedItem> resolve(const WatchEntry& entry, const CatalogLookup& lookup);

// The continue-watching row: of the first 15 entries (newest first), the films and series
// the catalogue holds, in order. Live entries and missing items are skipped, not replaced.
inline constexpr qsizetype continueEntryLimit = 15;
QList<WatchedItem> continueItems(const QList<WatchEntry>& entries, const CatalogLookup& lookup);

// The history rows: every entry whose item the catalogue holds, in order.
QList<WatchedItem> historyItems(const QList<WatchEntry>& entries, const CatalogLookup& lookup);

// The short name of a kind on a history row.
QString kindBadge(ContentKind kind);

} // namespace kavo::ui
