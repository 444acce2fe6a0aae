#include "CacheBenchmark.h"

#include "model/CatalogDecoding.h"
#include "model/ServerConfig.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/LocalStore.h"
#include "persistence/RecordQueries.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <cstdio>

namespace kavo::bench {
namespace {

using namespace db;

constexpr int rounds = 5;
const QUuid server = QUuid::fromString(QStringLiteral("0BE4C5E5-0000-4000-8000-000000000001"));

template <typename T>
QList<T> decoded(Decoded<QList<T>> result) {
    if (!result) {
        std::fprintf(stderr, "the panel's lists do not decode\n");
        std::exit(1);
    }
    return *std::move(result);
}

CatalogSnapshot readPanel(const QString& directory) {
    CatalogSnapshot snapshot;
    snapshot.liveChannels =
        decoded(decodeLiveChannels(readWhole(directory + "/live_streams.json")));
    snapshot.movies = decoded(decodeMovies(readWhole(directory + "/vod_streams.json")));
    snapshot.seriesList = decoded(decodeSeriesList(readWhole(directory + "/series.json")));
    snapshot.liveCategories =
        decoded(decodeCategories(readWhole(directory + "/live_categories.json")));
    snapshot.movieCategories =
        decoded(decodeCategories(readWhole(directory + "/vod_categories.json")));
    snapshot.seriesCategories =
        decoded(decodeCategories(readWhole(directory + "/series_categories.json")));
    return snapshot;
}

// A new database file with the application's schema and the server's row.
struct Scratch {
    QTemporaryDir directory;
    std::unique_ptr<AppDatabase> database;

    Scratch() {
        database = AppDatabase::open({directory.path(), "bench.kavo", nullptr});
        database->dbWriter().write([](Connection& db) {
            save(db, DBServer{uuidText(server), "bench", "h", "u", "p", true, true, 0,
                              QDateTime::currentDateTimeUtc()});
        });
    }
};

// The floor's rows: the same values bound straight from the records.
void bindText(sqlite3_stmt* statement, int index, const QString& text) {
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}
void bindText(sqlite3_stmt* statement, int index, const std::optional<QString>& text) {
    if (text)
        bindText(statement, index, *text);
    else
        sqlite3_bind_null(statement, index);
}
void bindNumber(sqlite3_stmt* statement, int index, const std::optional<double>& number) {
    if (number)
        sqlite3_bind_double(statement, index, *number);
    else
        sqlite3_bind_null(statement, index);
}

void step(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::fprintf(stderr, "raw insert failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(statement);
}

sqlite3_stmt* prepare(sqlite3* db, const char* text) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

void rawInsert(sqlite3* db, const CatalogSnapshot& s, const QString& serverID) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* category =
        prepare(db, R"(INSERT INTO "category" VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING)");
    const std::pair<const QList<Category>*, QString> kinds[] = {{&s.liveCategories, "live"},
                                                                {&s.movieCategories, "movie"},
                                                                {&s.seriesCategories, "series"}};
    for (const auto& [list, kind] : kinds) {
        for (qsizetype i = 0; i < list->size(); ++i) {
            bindText(category, 1, (*list)[i].id);
            bindText(category, 2, serverID);
            bindText(category, 3, kind);
            bindText(category, 4, (*list)[i].name);
            sqlite3_bind_int64(category, 5, i);
            step(db, category);
        }
    }
    sqlite3_stmt* live = prepare(
        db,
        R"(INSERT INTO "liveChannel" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING)");
    for (qsizetype i = 0; i < s.liveChannels.size(); ++i) {
        const LiveChannel& c = s.liveChannels[i];
        sqlite3_bind_int64(live, 1, c.id);
        bindText(live, 2, serverID);
        sqlite3_bind_int64(live, 3, c.num);
        bindText(live, 4, c.name);
        bindText(live, 5, c.icon);
        bindText(live, 6, c.categoryID);
        bindText(live, 7, c.epgChannelID);
        bindNumber(live, 8, c.addedTimestamp);
        sqlite3_bind_int(live, 9, c.hasArchive);
        sqlite3_bind_int64(live, 10, i);
        step(db, live);
    }
    sqlite3_stmt* movie = prepare(db, R"(INSERT INTO "movie" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING)");
    for (qsizetype i = 0; i < s.movies.size(); ++i) {
        const Movie& m = s.movies[i];
        sqlite3_bind_int64(movie, 1, m.id);
        bindText(movie, 2, serverID);
        bindText(movie, 3, m.name);
        bindText(movie, 4, m.icon);
        bindText(movie, 5, m.categoryID);
        bindNumber(movie, 6, m.rating);
        bindNumber(movie, 7, m.rating5);
        bindText(movie, 8, m.plot);
        bindText(movie, 9, m.genre);
        bindText(movie, 10, m.cast);
        bindText(movie, 11, m.director);
        bindText(movie, 12, m.releaseDate);
        bindText(movie, 13, m.containerExtension);
        bindText(movie, 14, m.youtubeTrailer);
        bindText(movie, 15, m.durationMinutes);
        bindNumber(movie, 16, m.addedTimestamp);
        sqlite3_bind_int64(movie, 17, i);
        step(db, movie);
    }
    sqlite3_stmt* series = prepare(db, R"(INSERT INTO "series" VALUES (?, ?, ?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING)");
    for (qsizetype i = 0; i < s.seriesList.size(); ++i) {
        const Series& r = s.seriesList[i];
        sqlite3_bind_int64(series, 1, r.id);
        bindText(series, 2, serverID);
        bindText(series, 3, r.name);
        bindText(series, 4, r.cover);
        bindText(series, 5, r.categoryID);
        bindText(series, 6, r.plot);
        bindText(series, 7, r.genre);
        bindText(series, 8, r.cast);
        bindText(series, 9, r.director);
        bindNumber(series, 10, r.rating);
        bindNumber(series, 11, r.rating5);
        bindText(series, 12, r.releaseDate);
        bindNumber(series, 13, r.lastModified);
        bindText(series, 14, r.youtubeTrailer);
        sqlite3_bind_int64(series, 15, i);
        step(db, series);
    }
    for (sqlite3_stmt* statement : {category, live, movie, series})
        sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Every value of every row read back through the indexes, nothing built from them; inside the
// caller's read transaction, as the store's reads are.
size_t rawSelect(sqlite3* db, const QString& serverID) {
    size_t visited = 0;
    for (
        const char* text :
        {R"(SELECT * FROM "liveChannel" WHERE "serverID" = ? ORDER BY "sortIndex")",
         R"(SELECT * FROM "movie" WHERE "serverID" = ? ORDER BY "sortIndex")",
         R"(SELECT * FROM "series" WHERE "serverID" = ? ORDER BY "sortIndex")",
         R"(SELECT * FROM "category" WHERE "serverID" = ? AND "kind" = 'live' ORDER BY "sortIndex")",
         R"(SELECT * FROM "category" WHERE "serverID" = ? AND "kind" = 'movie' ORDER BY "sortIndex")",
         R"(SELECT * FROM "category" WHERE "serverID" = ? AND "kind" = 'series' ORDER BY "sortIndex")"}) {
        sqlite3_stmt* statement = prepare(db, text);
        bindText(statement, 1, serverID);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    visited += size_t(sqlite3_column_int64(statement, column));
                    break;
                case SQLITE_FLOAT:
                    visited += size_t(sqlite3_column_double(statement, column));
                    break;
                case SQLITE_TEXT:
                    sqlite3_column_text(statement, column);
                    visited += size_t(sqlite3_column_bytes(statement, column));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(statement);
    }
    return visited;
}

int run(const QStringList& arguments) {
    const auto directory = option(arguments, QStringLiteral("panel"));
    if (!directory) {
        std::fprintf(stderr, "usage: kavo-bench cache --panel DIR\n");
        return 1;
    }
    const CatalogSnapshot snapshot = readPanel(*directory);
    const QString serverID = uuidText(server);

    std::unique_ptr<Scratch> scratch;
    const auto fresh = [&] { scratch = std::make_unique<Scratch>(); };

    fresh();
    const double oursSave = fastestRun(
        rounds,
        [&] {
            LocalStore store(*scratch->database);
            QCoro::waitFor(store.saveCatalog(snapshot, server));
        },
        fresh);
    const double floorSave = fastestRun(
        rounds,
        [&] {
            scratch->database->dbWriter().exclusive(
                [&](Connection& db) { rawInsert(db.getHandle(), snapshot, serverID); });
        },
        fresh);
    printRatio(QStringLiteral("save"), oursSave, floorSave);

    LocalStore store(*scratch->database);
    QCoro::waitFor(store.saveCatalog(snapshot, server));
    qsizetype loaded = 0;
    const double oursLoad = fastestRun(rounds, [&] {
        const CatalogSnapshot back = QCoro::waitFor(store.loadCatalog(server));
        loaded = back.liveChannels.size() + back.movies.size() + back.seriesList.size();
    });
    volatile size_t sink = 0;
    const double floorLoad = fastestRun(rounds, [&] {
        scratch->database->dbWriter().read(
            [&](Connection& db) { sink = sink + rawSelect(db.getHandle(), serverID); });
    });
    if (loaded !=
        snapshot.liveChannels.size() + snapshot.movies.size() + snapshot.seriesList.size()) {
        std::fprintf(stderr, "the catalogue did not come back whole\n");
        return 1;
    }
    printRatio(QStringLiteral("load"), oursLoad, floorLoad);
    return 0;
}

} // namespace

BenchCommand cacheBenchmark() {
    return {QStringLiteral("cache"), QStringLiteral("cache --panel DIR"), &run};
}

} // namespace kavo::bench
