/*
 * Turns model records into JSON objects. Most records go through describedObject, which walks the
 * record's field description and feeds each member to ObjectBuilder. The builder's overloads turn
 * instants into epoch seconds and drop empty optionals. SeriesDetail, WatchEntry and
 * CatalogSnapshot are assembled by hand instead.
 */
#include "RecordJson.h"

#include "model/RecordFields.h"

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
    // An instant as seconds since 1970-01-01 UTC.
    ObjectBuilder& add(const char* key, const QDateTime& value) {
        return add(key, value.toSecsSinceEpoch());
    }
    // Chosen over the generic add for any std::optional. An engaged value is re-added through the
    // other overloads, so an optional instant still becomes seconds.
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

// Every field of the record's description, under its name.
template <typename Record>
QJsonObject describedObject(const Record& record) {
    ObjectBuilder builder;
    fields::forEachField<Record>(
        [&](const auto& field) { builder.add(field.name, record.*field.member); });
    return builder.take();
}

} // namespace

QJsonObject toJson(const Category& c) {
    return describedObject(c);
}

QJsonObject toJson(const LiveChannel& c) {
    return describedObject(c);
}

QJsonObject toJson(const Movie& m) {
    return describedObject(m);
}

QJsonObject toJson(const Series& s) {
    return describedObject(s);
}

QJsonObject toJson(const Episode& e) {
    return describedObject(e);
}

QJsonObject toJson(const SeriesDetail& detail) {
    // Only the season groups are written: one object per group, holding its season number and its
    // episodes as an array.
    QJsonArray seasons;
    for (const SeasonGroup& group : detail.episodesBySeason) {
        seasons.append(QJsonObject{{QStringLiteral("season"), group.season},
                                   {QStringLiteral("episodes"), toJson(group.episodes)}});
    }
    return QJsonObject{{QStringLiteral("episodesBySeason"), seasons}};
}

QJsonObject toJson(const AccountInfo& a) {
    return describedObject(a);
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
