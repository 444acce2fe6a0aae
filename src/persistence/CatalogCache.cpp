#include "CatalogCache.h"

#include "DatabaseRecords.h"
#include "model/ContentKind.h"
#include "model/SearchKey.h"

namespace kavo::db {
namespace {

DBCategory row(const Category& category, const QString& serverID, const QString& kind,
               qint64 sortIndex) {
    return {category.id, serverID, kind, category.name, sortIndex};
}

DBLiveChannel row(const LiveChannel& c, const QString& serverID, qint64 sortIndex) {
    return {c.id,           serverID,         c.num,        c.name,   c.icon, c.categoryID,
            c.epgChannelID, c.addedTimestamp, c.hasArchive, sortIndex};
}

DBMovie row(const Movie& m, const QString& serverID, qint64 sortIndex) {
    return {m.id,
            serverID,
            m.name,
            m.icon,
            m.categoryID,
            m.rating,
            m.rating5,
            m.plot,
            m.genre,
            m.cast,
            m.director,
            m.releaseDate,
            m.containerExtension,
            m.youtubeTrailer,
            m.durationMinutes,
            m.addedTimestamp,
            sortIndex};
}

DBSeries row(const Series& s, const QString& serverID, qint64 sortIndex) {
    return {s.id,      serverID,      s.name,         s.cover,          s.categoryID,
            s.plot,    s.genre,       s.cast,         s.director,       s.rating,
            s.rating5, s.releaseDate, s.lastModified, s.youtubeTrailer, sortIndex};
}

DBAccount row(const AccountInfo& a, const QString& serverID) {
    return {serverID,         a.username, a.status,
            a.expiryDate,     a.isTrial,  a.activeConnections,
            a.maxConnections, a.message,  QDateTime::currentDateTimeUtc()};
}

LiveChannel record(DBLiveChannel&& r) {
    LiveChannel c;
    c.id = r.streamID;
    c.num = r.num;
    c.name = std::move(r.name);
    c.searchKey = searchKey(c.name);
    c.icon = std::move(r.icon);
    c.categoryID = std::move(r.categoryID);
    c.epgChannelID = std::move(r.epgChannelID);
    c.addedTimestamp = r.addedTimestamp;
    c.hasArchive = r.hasArchive;
    return c;
}

Movie record(DBMovie&& r) {
    Movie m;
    m.id = r.streamID;
    m.name = std::move(r.name);
    m.searchKey = searchKey(m.name);
    m.icon = std::move(r.icon);
    m.categoryID = std::move(r.categoryID);
    m.rating = r.rating;
    m.rating5 = r.rating5;
    m.plot = std::move(r.plot);
    m.genre = std::move(r.genre);
    m.cast = std::move(r.cast);
    m.director = std::move(r.director);
    m.releaseDate = std::move(r.releaseDate);
    m.containerExtension = std::move(r.containerExtension);
    m.youtubeTrailer = std::move(r.youtubeTrailer);
    m.durationMinutes = std::move(r.durationMinutes);
    m.addedTimestamp = r.addedTimestamp;
    return m;
}

Series record(DBSeries&& r) {
    Series s;
    s.id = r.seriesID;
    s.name = std::move(r.name);
    s.searchKey = searchKey(s.name);
    s.cover = std::move(r.cover);
    s.categoryID = std::move(r.categoryID);
    s.plot = std::move(r.plot);
    s.genre = std::move(r.genre);
    s.cast = std::move(r.cast);
    s.director = std::move(r.director);
    s.rating = r.rating;
    s.rating5 = r.rating5;
    s.releaseDate = std::move(r.releaseDate);
    s.lastModified = r.lastModified;
    s.youtubeTrailer = std::move(r.youtubeTrailer);
    return s;
}

AccountInfo record(DBAccount&& r) {
    return {std::move(r.username), std::move(r.status), std::move(r.expiryDate), r.isTrial,
            r.activeConnections,   r.maxConnections,    std::move(r.message)};
}

// Rows of one list, position by position; a repeated id keeps the first row and leaves a gap
// in the positions.
template <typename Row, typename Item, typename... Extra>
void insertList(Connection& db, const QList<Item>& items, const QString& serverID,
                const Extra&... extra) {
    auto insert = inserter<Row>(db, OnConflict::skip);
    for (qsizetype i = 0; i < items.size(); ++i)
        insert(row(items[i], serverID, extra..., qint64(i)));
}

// In stored order, through the index on server and position.
template <typename Row, typename Item>
QList<Item> readList(Connection& db, const QString& serverID) {
    QList<Item> items;
    forEachRow<Row>(db, {{"serverID", serverID}}, "sortIndex",
                    [&](Row&& r) { items.append(record(std::move(r))); });
    return items;
}

QList<Category> readCategories(Connection& db, const QString& serverID, ContentKind kind) {
    QList<Category> categories;
    forEachRow<DBCategory>(db, {{"serverID", serverID}, {"kind", rawValue(kind)}}, "sortIndex",
                           [&](DBCategory&& r) {
                               categories.append({std::move(r.id), std::move(r.name)});
                           });
    return categories;
}

} // namespace

void writeCatalog(Connection& db, const CatalogSnapshot& snapshot, const QString& serverID) {
    if (isEmpty<DBServer>(db, {{"id", serverID}}))
        return;
    const QList<Where> ofServer{{"serverID", serverID}};
    deleteAll<DBCategory>(db, ofServer);
    deleteAll<DBLiveChannel>(db, ofServer);
    deleteAll<DBMovie>(db, ofServer);
    deleteAll<DBSeries>(db, ofServer);

    insertList<DBCategory>(db, snapshot.liveCategories, serverID, rawValue(ContentKind::live));
    insertList<DBCategory>(db, snapshot.movieCategories, serverID, rawValue(ContentKind::movie));
    insertList<DBCategory>(db, snapshot.seriesCategories, serverID, rawValue(ContentKind::series));
    insertList<DBLiveChannel>(db, snapshot.liveChannels, serverID);
    insertList<DBMovie>(db, snapshot.movies, serverID);
    insertList<DBSeries>(db, snapshot.seriesList, serverID);
    if (snapshot.account)
        save(db, row(*snapshot.account, serverID));
}

CatalogSnapshot readCatalog(Connection& db, const QString& serverID) {
    CatalogSnapshot snapshot;
    snapshot.liveChannels = readList<DBLiveChannel, LiveChannel>(db, serverID);
    snapshot.movies = readList<DBMovie, Movie>(db, serverID);
    snapshot.seriesList = readList<DBSeries, Series>(db, serverID);
    snapshot.liveCategories = readCategories(db, serverID, ContentKind::live);
    snapshot.movieCategories = readCategories(db, serverID, ContentKind::movie);
    snapshot.seriesCategories = readCategories(db, serverID, ContentKind::series);
    if (auto account = fetchOne<DBAccount>(db, {serverID}))
        snapshot.account = record(std::move(*account));
    return snapshot;
}

void clearCatalogs(Connection& db) {
    deleteAll<DBCategory>(db);
    deleteAll<DBLiveChannel>(db);
    deleteAll<DBMovie>(db);
    deleteAll<DBSeries>(db);
    deleteAll<DBAccount>(db);
}

} // namespace kavo::db
