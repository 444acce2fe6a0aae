#include "RecordJson.h"

namespace kavo::cli {
namespace {

// Adds fields in declaration order, leaving absent optionals out.
class ObjectBuilder {
public:
    template <typename T>
    ObjectBuilder& add(const char* key, const T& value) {
        m_object.insert(QLatin1String(key), QJsonValue(value));
        return *this;
    }
    template <typename T>
    ObjectBuilder& add(const char* key, const std::optional<T>& value) {
        if (value)
            add(key, *value);
        return *this;
    }
    QJsonObject take() { return std::move(m_object); }

private:
    QJsonObject m_object;
};

} // namespace

QJsonObject toJson(const Category& c) {
    return ObjectBuilder().add("id", c.id).add("name", c.name).take();
}

QJsonObject toJson(const LiveChannel& c) {
    return ObjectBuilder()
        .add("id", c.id)
        .add("num", c.num)
        .add("name", c.name)
        .add("searchKey", c.searchKey)
        .add("icon", c.icon)
        .add("categoryID", c.categoryID)
        .add("epgChannelID", c.epgChannelID)
        .add("addedTimestamp", c.addedTimestamp)
        .add("hasArchive", c.hasArchive)
        .take();
}

QJsonObject toJson(const Movie& m) {
    return ObjectBuilder()
        .add("id", m.id)
        .add("name", m.name)
        .add("searchKey", m.searchKey)
        .add("icon", m.icon)
        .add("categoryID", m.categoryID)
        .add("rating", m.rating)
        .add("rating5", m.rating5)
        .add("plot", m.plot)
        .add("genre", m.genre)
        .add("cast", m.cast)
        .add("director", m.director)
        .add("releaseDate", m.releaseDate)
        .add("containerExtension", m.containerExtension)
        .add("youtubeTrailer", m.youtubeTrailer)
        .add("durationMinutes", m.durationMinutes)
        .add("addedTimestamp", m.addedTimestamp)
        .take();
}

QJsonObject toJson(const Series& s) {
    return ObjectBuilder()
        .add("id", s.id)
        .add("name", s.name)
        .add("searchKey", s.searchKey)
        .add("cover", s.cover)
        .add("categoryID", s.categoryID)
        .add("plot", s.plot)
        .add("genre", s.genre)
        .add("cast", s.cast)
        .add("director", s.director)
        .add("rating", s.rating)
        .add("rating5", s.rating5)
        .add("releaseDate", s.releaseDate)
        .add("lastModified", s.lastModified)
        .add("youtubeTrailer", s.youtubeTrailer)
        .take();
}

QJsonObject toJson(const Episode& e) {
    return ObjectBuilder()
        .add("id", e.id)
        .add("episodeNum", e.episodeNum)
        .add("title", e.title)
        .add("containerExtension", e.containerExtension)
        .add("durationSeconds", e.durationSeconds)
        .add("image", e.image)
        .take();
}

QJsonObject toJson(const SeriesDetail& detail) {
    QJsonArray seasons;
    for (const SeasonGroup& group : detail.episodesBySeason) {
        seasons.append(QJsonObject{{QStringLiteral("season"), group.season},
                                   {QStringLiteral("episodes"), toJson(group.episodes)}});
    }
    return QJsonObject{{QStringLiteral("episodesBySeason"), seasons}};
}

QJsonObject toJson(const AccountInfo& a) {
    std::optional<qint64> expiry;
    if (a.expiryDate)
        expiry = a.expiryDate->toSecsSinceEpoch();
    return ObjectBuilder()
        .add("username", a.username)
        .add("status", a.status)
        .add("expiryDate", expiry)
        .add("isTrial", a.isTrial)
        .add("activeConnections", a.activeConnections)
        .add("maxConnections", a.maxConnections)
        .add("message", a.message)
        .take();
}

QJsonObject toJson(const WatchEntry& e) {
    return ObjectBuilder()
        .add("kind", rawValue(e.kind))
        .add("contentID", e.contentID)
        .add("fraction", e.fraction)
        .add("lastWatched", e.lastWatched)
        .take();
}

QJsonObject toJson(const CatalogSnapshot& s) {
    return QJsonObject{
        {QStringLiteral("account"), s.account ? QJsonValue(toJson(*s.account)) : QJsonValue()},
        {QStringLiteral("liveCategories"), toJson(s.liveCategories)},
        {QStringLiteral("movieCategories"), toJson(s.movieCategories)},
        {QStringLiteral("seriesCategories"), toJson(s.seriesCategories)},
        {QStringLiteral("liveChannels"), toJson(s.liveChannels)},
        {QStringLiteral("movies"), toJson(s.movies)},
        {QStringLiteral("series"), toJson(s.seriesList)}};
}

} // namespace kavo::cli
