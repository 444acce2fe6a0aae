#include "CacheBenchmark.h"

#include "library/CatalogIndex.h"
#include "model/CatalogDecoding.h"
#include "model/RecordFields.h"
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

// The panel's catalogue as the library stores it: of an item the panel lists twice, only the
// first stays.
CatalogSnapshot readPanel(const QString& directory) {
    CatalogSnapshot answers;
    answers.liveChannels = decoded(decodeLiveChannels(readWhole(directory + "/live_streams.json")));
    answers.movies = decoded(decodeMovies(readWhole(directory + "/vod_streams.json")));
    answers.seriesList = decoded(decodeSeriesList(readWhole(directory + "/series.json")));
    answers.liveCategories =
        decoded(decodeCategories(readWhole(directory + "/live_categories.json")));
    answers.movieCategories =
        decoded(decodeCategories(readWhole(directory + "/vod_categories.json")));
    answers.seriesCategories =
        decoded(decodeCategories(readWhole(directory + "/series_categories.json")));
    const CatalogIndex stored = buildCatalogIndex(answers, true, CatalogIndex::empty());
    return {*stored.liveChannels,
            *stored.movies,
            *stored.seriesList,
            *stored.liveCategories,
            *stored.movieCategories,
            *stored.seriesCategories,
            std::nullopt};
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

// The floor's rows: the same values bound straight from the records, in the order of their
// descriptions, through SQLite's own calls.
class RawBinder {
public:
    explicit RawBinder(sqlite3_stmt* statement)
        : m_statement(statement) {}

    template <typename... Values>
    void operator()(const Values&... values) {
        (bind(values), ...);
    }

private:
    void bind(const QString& text) {
        sqlite3_bind_text16(m_statement, m_index++, text.utf16(), int(text.size() * 2),
                            SQLITE_STATIC);
    }
    void bind(qint64 number) { sqlite3_bind_int64(m_statement, m_index++, number); }
    void bind(double number) { sqlite3_bind_double(m_statement, m_index++, number); }
    void bind(bool flag) { sqlite3_bind_int(m_statement, m_index++, flag ? 1 : 0); }
    template <typename T>
    void bind(const std::optional<T>& value) {
        if (value)
            bind(*value);
        else
            sqlite3_bind_null(m_statement, m_index++);
    }

    sqlite3_stmt* m_statement;
    int m_index = 1;
};

void step(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::fprintf(stderr, "raw insert failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(statement);
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& text) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

// Inserts each item with the columns that place it (`placeColumns`, bound by `place`).
template <typename Item, typename Place>
void rawInsertList(sqlite3* db, const char* table, const QList<Item>& items,
                   std::initializer_list<const char*> placeColumns, Place&& place) {
    std::string columns;
    std::string values;
    const auto add = [&](const char* column) {
        columns += std::string(columns.empty() ? "" : ", ") + "\"" + column + "\"";
        values += values.empty() ? "?" : ", ?";
    };
    for (const char* column : fields::storedColumns<Item>)
        add(column);
    for (const char* column : placeColumns)
        add(column);
    sqlite3_stmt* statement = prepare(db, "INSERT INTO \"" + std::string(table) + "\" (" + columns +
                                              ") VALUES (" + values + ") ON CONFLICT DO NOTHING");
    for (qsizetype i = 0; i < items.size(); ++i) {
        RawBinder bind(statement);
        fields::visitStored(items[i], bind);
        place(bind, qint64(i));
        step(db, statement);
    }
    sqlite3_finalize(statement);
}

void rawInsert(sqlite3* db, const CatalogSnapshot& s, const QString& serverID) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const std::pair<const QList<Category>*, QString> kinds[] = {{&s.liveCategories, "live"},
                                                                {&s.movieCategories, "movie"},
                                                                {&s.seriesCategories, "series"}};
    for (const auto& [list, kind] : kinds) {
        rawInsertList(db, "category", *list, {"serverID", "kind", "sortIndex"},
                      [&](RawBinder& bind, qint64 i) { bind(serverID, kind, i); });
    }
    const auto listPlace = [&](RawBinder& bind, qint64 i) { bind(serverID, i); };
    rawInsertList(db, "liveChannel", s.liveChannels, {"serverID", "sortIndex"}, listPlace);
    rawInsertList(db, "movie", s.movies, {"serverID", "sortIndex"}, listPlace);
    rawInsertList(db, "series", s.seriesList, {"serverID", "sortIndex"}, listPlace);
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
        RawBinder{statement}(serverID);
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
    std::optional<CatalogSnapshot> back;
    const double oursLoad = fastestRun(
        rounds, [&] { back = QCoro::waitFor(store.loadCatalog(server)); },
        [&] {
            loaded = back->liveChannels.size() + back->movies.size() + back->seriesList.size();
            back.reset();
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
