#pragma once

#include "Records.h"

#include <QList>
#include <optional>

namespace kavo {

// The whole catalogue of one server, as the library publishes it and the cache keeps it.
struct CatalogSnapshot {
    QList<LiveChannel> liveChannels;
    QList<Movie> movies;
    QList<Series> seriesList;
    QList<Category> liveCategories;
    QList<Category> movieCategories;
    QList<Category> seriesCategories;
    std::optional<AccountInfo> account;

    // Whether there is something to show: categories or an account alone do not count.
    bool hasContent() const {
        return !liveChannels.isEmpty() || !movies.isEmpty() || !seriesList.isEmpty();
    }
};

} // namespace kavo
