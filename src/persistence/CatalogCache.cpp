#include "CatalogCache.h"

#include "DatabaseRecords.h"
#include "model/ContentKind.h"
#include "model/SearchKey.h"

#include <limits>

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

// Each list is read straight into its records, through the index on server and position;
// the columns name the fields in the order the reader takes them.
struct ChannelColumns {
    static constexpr char table[] = "liveChannel";
    static constexpr char columns[] = R"("streamID", "num", "name", "icon", "categoryID",
        "epgChannelID", "addedTimestamp", "hasArchive")";
    static void read(RowReader& row, LiveChannel& c) {
        row(c.id, c.num, c.name, c.icon, c.categoryID, c.epgChannelID, c.addedTimestamp,
            c.hasArchive);
    }
};

struct MovieColumns {
    static constexpr char table[] = "movie";
    static constexpr char columns[] = R"("streamID", "name", "icon", "categoryID", "rating",
        "rating5", "plot", "genre", "cast", "director", "releaseDate", "containerExtension",
        "youtubeTrailer", "durationMinutes", "addedTimestamp")";
    static void read(RowReader& row, Movie& m) {
        row(m.id, m.name, m.icon, m.categoryID, m.rating, m.rating5, m.plot, m.genre, m.cast,
            m.director, m.releaseDate, m.containerExtension, m.youtubeTrailer, m.durationMinutes,
            m.addedTimestamp);
    }
};

struct SeriesColumns {
    static constexpr char table[] = "series";
    static constexpr char columns[] = R"("seriesID", "name", "cover", "categoryID", "plot",
        "genre", "cast", "director", "rating", "rating5", "releaseDate", "lastModified",
        "youtubeTrailer")";
    static void read(RowReader& row, Series& s) {
        row(s.id, s.name, s.cover, s.categoryID, s.plot, s.genre, s.cast, s.director, s.rating,
            s.rating5, s.releaseDate, s.lastModified, s.youtubeTrailer);
    }
};

// The server's items whose position lies in [from, to), in stored order.
template <typename Columns, typename Item>
QList<Item> readItems(Connection& db, const QString& serverID, qint64 from, qint64 to) {
    Statement statement(db, std::string("SELECT ") + Columns::columns + " FROM \"" +
                                Columns::table +
                                R"(" WHERE "serverID" = ? AND "sortIndex" >= ? AND "sortIndex" < ?)"
                                R"( ORDER BY "sortIndex")");
    Binder(statement.handle())(serverID, from, to);
    QList<Item> items;
    while (statement.step()) {
        RowReader row(statement.handle());
        Item& item = items.emplace_back();
        Columns::read(row, item);
        item.searchKey = searchKey(item.name);
    }
    return items;
}

constexpr qint64 everyPosition = std::numeric_limits<qint64>::max();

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

qint64 filmMiddle(Connection& db, const QString& serverID) {
    Statement statement(db, R"(SELECT max("sortIndex") FROM "movie" WHERE "serverID" = ?)");
    Binder(statement.handle())(serverID);
    qint64 last = 0;
    if (statement.step())
        RowReader(statement.handle())(last);
    return last / 2 + 1;
}

CatalogSnapshot readCatalogPart(Connection& db, const QString& serverID, CatalogPart part,
                                qint64 filmSplit) {
    CatalogSnapshot snapshot;
    if (part == CatalogPart::first) {
        snapshot.liveChannels =
            readItems<ChannelColumns, LiveChannel>(db, serverID, 0, everyPosition);
        snapshot.movies = readItems<MovieColumns, Movie>(db, serverID, 0, filmSplit);
        snapshot.liveCategories = readCategories(db, serverID, ContentKind::live);
        snapshot.movieCategories = readCategories(db, serverID, ContentKind::movie);
        snapshot.seriesCategories = readCategories(db, serverID, ContentKind::series);
        if (auto account = fetchOne<DBAccount>(db, {serverID}))
            snapshot.account = record(std::move(*account));
    } else {
        snapshot.movies = readItems<MovieColumns, Movie>(db, serverID, filmSplit, everyPosition);
        snapshot.seriesList = readItems<SeriesColumns, Series>(db, serverID, 0, everyPosition);
    }
    return snapshot;
}

CatalogSnapshot joinCatalogParts(CatalogSnapshot first, CatalogSnapshot second) {
    first.movies.append(std::move(second.movies));
    first.seriesList = std::move(second.seriesList);
    return first;
}

void clearCatalogs(Connection& db) {
    deleteAll<DBCategory>(db);
    deleteAll<DBLiveChannel>(db);
    deleteAll<DBMovie>(db);
    deleteAll<DBSeries>(db);
    deleteAll<DBAccount>(db);
}

} // namespace kavo::db
