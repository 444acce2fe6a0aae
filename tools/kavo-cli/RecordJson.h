#pragma once

#include "model/CatalogSnapshot.h"
#include "model/Records.h"
#include "persistence/WatchEntry.h"

#include <QJsonArray>
#include <QJsonObject>

// Records as JSON objects whose keys are exactly the records' field names; an absent
// optional is left out.

namespace kavo::cli {

QJsonObject toJson(const Category& category);
QJsonObject toJson(const LiveChannel& channel);
QJsonObject toJson(const Movie& movie);
QJsonObject toJson(const Series& series);
QJsonObject toJson(const Episode& episode);
QJsonObject toJson(const SeriesDetail& detail);
QJsonObject toJson(const AccountInfo& account);
// {"kind", "contentID", "fraction", "lastWatched"}
QJsonObject toJson(const WatchEntry& entry);
// {"account", "liveCategories", "movieCategories", "seriesCategories", "liveChannels",
// "movies", "series"}; the account is null when there is none.
QJsonObject toJson(const CatalogSnapshot& snapshot);

template <typename Record>
QJsonArray toJson(const QList<Record>& records) {
    QJsonArray array;
    for (const Record& record : records)
        array.append(toJson(record));
    return array;
}

} // namespace kavo::cli
