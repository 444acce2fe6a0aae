/*
 * Joins watch-history entries with the items the on-screen catalogue holds and turns them into
 * rows for the continue-watching strip and the history list. CatalogLookup wraps the catalogue as
 * three id-to-item functions, and resolve uses the one matching an entry's kind. continueItems and
 * historyItems are both built on resolve and differ only in which entries they consider.
 */
#include "WatchedItems.h"

#include "library/LibraryViewModel.h"

#include <algorithm>

namespace kavo::ui {

// The prefix depends only on kind, so the same id under two kinds still gives two identities; any
// kind other than film or series takes "l".
QString WatchedItem::identity() const {
    const char* prefix = kind == ContentKind::movie ? "m" : kind == ContentKind::series ? "s" : "l";
    return QLatin1String(prefix) + QString::number(contentID);
}

// Each lambda holds a reference to `library`, so the returned lookup may only be used while that
// library is alive.
CatalogLookup CatalogLookup::of(const LibraryViewModel& library) {
    return {[&library](qint64 id) { return library.channel(id); },
            [&library](qint64 id) { return library.movie(id); },
            [&library](qint64 id) { return library.series(id); }};
}

// Series rows take the series' cover as their image, while channels and films take their icon. A
// kind outside the three cases falls through to nullopt.
std::optional<WatchedItem> resolve(const WatchEntry& entry, const CatalogLookup& lookup) {
    switch (entry.kind) {
    case ContentKind::live:
        if (const auto channel = lookup.channel(entry.contentID))
            return WatchedItem{entry.kind, entry.contentID, channel->name, channel->icon,
                               entry.fraction};
        break;
    case ContentKind::movie:
        if (const auto movie = lookup.movie(entry.contentID))
            return WatchedItem{entry.kind, entry.contentID, movie->name, movie->icon,
                               entry.fraction};
        break;
    case ContentKind::series:
        if (const auto series = lookup.series(entry.contentID))
            return WatchedItem{entry.kind, entry.contentID, series->name, series->cover,
                               entry.fraction};
        break;
    }
    return std::nullopt;
}

QList<WatchedItem> continueItems(const QList<WatchEntry>& entries, const CatalogLookup& lookup) {
    QList<WatchedItem> items;
    // The limit is applied to the raw entries before filtering, so skipped entries still use up
    // places. For example, if 4 of the first 15 entries are live channels, the row holds at most
    // 11 items, and entries after the 15th are never considered.
    for (const WatchEntry& entry : entries.first(std::min(entries.size(), continueEntryLimit))) {
        if (entry.kind == ContentKind::live)
            continue;
        if (auto item = resolve(entry, lookup))
            items.append(std::move(*item));
    }
    return items;
}

QList<WatchedItem> historyItems(const QList<WatchEntry>& entries, const CatalogLookup& lookup) {
    QList<WatchedItem> items;
    for (const WatchEntry& entry : entries) {
        if (auto item = resolve(entry, lookup))
            items.append(std::move(*item));
    }
    return items;
}

// Returns a fixed label for each of the three kinds, and an empty string for any other value.
QString kindBadge(ContentKind kind) {
    switch (kind) {
    case ContentKind::live:
        return QStringLiteral("قناة");
    case ContentKind::movie:
        return QStringLiteral("فيلم");
    case ContentKind::series:
        return QStringLiteral("مسلسل");
    }
    return {};
}

} // namespace kavo::ui
