/*
 * Stores each server's catalogue as rows of the category, channel, film, series and account
 * tables, and reads it back. Writing deletes the server's old list rows and inserts every list
 * with each item's index as its row's position, so reading ordered by position gives back the
 * stored order. Reading is split at the middle film position, so two connections can each take
 * about half of the rows. joinCatalogParts then appends the second part's films after the first
 * part's and takes the series from the second part.
 */
#include "CatalogCache.h"

#include "DatabaseRecords.h"
#include "model/ContentKind.h"

#include <limits>

namespace kavo::db {
namespace {

// Rows of one list, position by position; a repeated id keeps the first row and leaves a gap
// in the positions. `place` gives an item's place from its position.
template <typename Row, typename Item, typename Place>
void insertList(Connection& db, const QList<Item>& items, Place&& place) {
    auto insert = inserter<Row>(db, OnConflict::skip);
    // The position comes from the item's index in the input list, not from the count of rows
    // inserted: for ids A, A, B the rows get positions 0 and 2.
    for (qsizetype i = 0; i < items.size(); ++i)
        insert(Row{{items[i], place(qint64(i))}});
}

template <typename Row, typename Item>
void insertList(Connection& db, const QList<Item>& items, const QString& serverID) {
    insertList<Row>(db, items, [&](qint64 i) { return ListPlace{serverID, i}; });
}

void insertCategories(Connection& db, const QList<Category>& categories, const QString& serverID,
                      ContentKind kind) {
    // Computed once; the closure then reuses it for every category in the list.
    const QString raw = rawValue(kind);
    insertList<DBCategory>(db, categories, [&](qint64 i) {
        return CategoryPlace{serverID, raw, i};
    });
}

template <typename Row>
std::string selectItemsText() {
    std::string columns;
    // Only the item's stored columns are selected, in the order visitStored reads them; the place
    // columns are filtered on but never read back.
    for (const char* column : fields::storedColumns<decltype(Row::item)>)
        columns += (columns.empty() ? "" : ", ") + sql::quoted(column);
    // The upper bound is exclusive, so everyPosition as `to` leaves out no stored position.
    return "SELECT " + columns + " FROM " + sql::quoted(Row::table) +
           R"( WHERE "serverID" = ? AND "sortIndex" >= ? AND "sortIndex" < ?)"
           R"( ORDER BY "sortIndex")";
}

// The server's items whose position lies in [from, to), in stored order, each read straight
// into its record through the index on server and position.
template <typename Row, typename Item = decltype(Row::item)>
QList<Item> readItems(Connection& db, const QString& serverID, qint64 from, qint64 to) {
    Statement statement(db, selectItemsText<Row>());
    Binder(statement.handle())(serverID, from, to);
    QList<Item> items;
    while (statement.step()) {
        RowReader row(statement.handle());
        Item& item = items.emplace_back();
        fields::visitStored(item, row);
        // Derived fields are not stored, so they are computed again from the fields just read.
        fields::deriveFields(item);
    }
    return items;
}

constexpr qint64 everyPosition = std::numeric_limits<qint64>::max();

QList<Category> readCategories(Connection& db, const QString& serverID, ContentKind kind) {
    QList<Category> categories;
    // Only the categories of this server and this kind, ordered by their position in the list.
    forEachRow<DBCategory>(db, {{"serverID", serverID}, {"kind", rawValue(kind)}}, "sortIndex",
                           [&](DBCategory&& r) { categories.append(std::move(r.item)); });
    return categories;
}

} // namespace

void writeCatalog(Connection& db, const CatalogSnapshot& snapshot, const QString& serverID) {
    // With no server row, nothing is deleted or written.
    if (isEmpty<DBServer>(db, {{"id", serverID}}))
        return;
    const QList<Where> ofServer{{"serverID", serverID}};
    // The account is not deleted here. save replaces it only when the snapshot has one.
    deleteAll<DBCategory>(db, ofServer);
    deleteAll<DBLiveChannel>(db, ofServer);
    deleteAll<DBMovie>(db, ofServer);
    deleteAll<DBSeries>(db, ofServer);

    insertCategories(db, snapshot.liveCategories, serverID, ContentKind::live);
    insertCategories(db, snapshot.movieCategories, serverID, ContentKind::movie);
    insertCategories(db, snapshot.seriesCategories, serverID, ContentKind::series);
    insertList<DBLiveChannel>(db, snapshot.liveChannels, serverID);
    insertList<DBMovie>(db, snapshot.movies, serverID);
    insertList<DBSeries>(db, snapshot.seriesList, serverID);
    // The account's fetch time is the moment of this write, in UTC.
    if (snapshot.account)
        save(db, DBAccount{{*snapshot.account, {serverID, QDateTime::currentDateTimeUtc()}}});
}

namespace {

// A position that splits the server's films about in half; the same for both parts, which see
// the same committed state.
qint64 filmMiddle(Connection& db, const QString& serverID) {
    Statement statement(db, R"(SELECT max("sortIndex") FROM "movie" WHERE "serverID" = ?)");
    Binder(statement.handle())(serverID);
    qint64 last = 0;
    if (statement.step())
        RowReader(statement.handle())(last);
    // The largest position plus one, halved: a largest position of 9 gives 5, so the first part
    // reads films 0 to 4 and the second reads 5 to 9. A largest position of 0 gives 1.
    return last / 2 + 1;
}

} // namespace

CatalogSnapshot readCatalogPart(Connection& db, const QString& serverID, CatalogPart part) {
    // Each part computes the split itself. Every film lands in exactly one part only because both
    // connections see the same committed rows.
    const qint64 filmSplit = filmMiddle(db, serverID);
    CatalogSnapshot snapshot;
    if (part == CatalogPart::first) {
        // The channels are read whole; only the films are divided between the parts.
        snapshot.liveChannels = readItems<DBLiveChannel>(db, serverID, 0, everyPosition);
        snapshot.movies = readItems<DBMovie>(db, serverID, 0, filmSplit);
        snapshot.liveCategories = readCategories(db, serverID, ContentKind::live);
        snapshot.movieCategories = readCategories(db, serverID, ContentKind::movie);
        snapshot.seriesCategories = readCategories(db, serverID, ContentKind::series);
        if (auto account = fetchOne<DBAccount>(db, {serverID}))
            snapshot.account = std::move(account->item);
    } else {
        snapshot.movies = readItems<DBMovie>(db, serverID, filmSplit, everyPosition);
        snapshot.seriesList = readItems<DBSeries>(db, serverID, 0, everyPosition);
    }
    return snapshot;
}

CatalogSnapshot joinCatalogParts(CatalogSnapshot first, CatalogSnapshot second) {
    // The first part holds the lower positions, so appending keeps the stored order of the films.
    first.movies.append(std::move(second.movies));
    first.seriesList = std::move(second.seriesList);
    return first;
}

// No server filter: every server's rows go, the accounts included.
void clearCatalogs(Connection& db) {
    deleteAll<DBCategory>(db);
    deleteAll<DBLiveChannel>(db);
    deleteAll<DBMovie>(db);
    deleteAll<DBSeries>(db);
    deleteAll<DBAccount>(db);
}

} // namespace kavo::db
