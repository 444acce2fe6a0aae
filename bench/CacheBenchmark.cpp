/*
 * Compares LocalStore saving and loading a panel's catalogue with raw SQLite doing the same.
 * readPanel decodes six JSON files and passes them through buildCatalogIndex to get the form that
 * is stored. Scratch supplies a new database holding the server's row, and it is replaced after
 * every save round so each save starts empty. The save floor inserts the same rows with prepared
 * statements in one transaction, and the load floor is rawSelect. After timing, the loaded record
 * count is checked against the snapshot.
 */
#include "CacheBenchmark.h"

#include "RawCatalogue.h"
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
// One fixed server ID is used both for the database row and for every save and load.
const QUuid server = QUuid::fromString(QStringLiteral("0BE4C5E5-0000-4000-8000-000000000001"));

template <typename T>
QList<T> decoded(Decoded<QList<T>> result) {
    if (!result) {
        std::fprintf(stderr, "the panel's lists do not decode\n");
        std::exit(1);
    }
    // Moving out of the result hands over its list instead of copying it.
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
    // Members are destroyed in reverse order, so the database closes before its temporary
    // directory is removed.
    std::unique_ptr<AppDatabase> database;

    Scratch() {
        database = AppDatabase::open({directory.path(), "bench.kavo", nullptr});
        // The catalogue rows written later carry this server's ID in their serverID column.
        database->dbWriter().write([](Connection& db) {
            save(db, DBServer{uuidText(server), "bench", "h", "u", "p", true, true, 0,
                              QDateTime::currentDateTimeUtc()});
        });
    }
};

void step(sqlite3* db, sqlite3_stmt* statement) {
    // Any result other than SQLITE_DONE, including SQLITE_ROW, is fatal. The reset lets the same
    // prepared statement be bound and stepped again for the next item.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::fprintf(stderr, "raw insert failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(statement);
}

// Inserts each item with the columns that place it (`placeColumns`, bound by `place`).
template <typename Item, typename Place>
void rawInsertList(sqlite3* db, const char* table, const QList<Item>& items,
                   std::initializer_list<const char*> placeColumns, Place&& place) {
    std::string columns;
    std::string values;
    // Builds matching column and placeholder lists; for example, columns a and b give "\"a\",
    // \"b\"" and "?, ?".
    const auto add = [&](const char* column) {
        columns += std::string(columns.empty() ? "" : ", ") + "\"" + column + "\"";
        values += values.empty() ? "?" : ", ?";
    };
    // The item's stored columns come first and the place columns second, which is the same order
    // in which visitStored and then place bind the values.
    for (const char* column : fields::storedColumns<Item>)
        add(column);
    for (const char* column : placeColumns)
        add(column);
    sqlite3_stmt* statement = prepare(db, "INSERT INTO \"" + std::string(table) + "\" (" + columns +
                                              ") VALUES (" + values + ") ON CONFLICT DO NOTHING");
    for (qsizetype i = 0; i < items.size(); ++i) {
        RawBinder bind(statement);
        fields::visitStored(items[i], bind);
        // The position in the list is bound through place; both callers store it as sortIndex.
        place(bind, qint64(i));
        step(db, statement);
    }
    sqlite3_finalize(statement);
}

void rawInsert(sqlite3* db, const CatalogSnapshot& s, const QString& serverID) {
    // Every list is written in one immediate transaction, so all the rows commit at once.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Each category list is stored with its own kind label, in the same table.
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

int run(const QStringList& arguments) {
    const auto directory = option(arguments, QStringLiteral("panel"));
    if (!directory) {
        std::fprintf(stderr, "usage: kavo-bench cache --panel DIR\n");
        return 1;
    }
    const CatalogSnapshot snapshot = readPanel(*directory);
    const QString serverID = uuidText(server);

    std::unique_ptr<Scratch> scratch;
    // Assigning a new Scratch destroys the old one and its directory. Passed as afterRound, this
    // replacement happens between rounds and stays untimed.
    const auto fresh = [&] { scratch = std::make_unique<Scratch>(); };

    // afterRound only runs after a round, so the first round needs a database prepared here.
    fresh();
    const double oursSave = fastestRun(
        rounds,
        [&] {
            // The store is built inside the timed work, so its construction counts toward our save
            // time.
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

    // The last afterRound left an empty database, so the catalogue is saved once more to have
    // something to load.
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
    // Adding each result into the volatile sink keeps the raw select from being optimized away.
    const double floorLoad = fastestRun(rounds, [&] {
        scratch->database->dbWriter().read(
            [&](Connection& db) { sink = sink + rawSelect(db.getHandle(), serverID); });
    });
    // The check comes after timing, so a partial load still fails the command.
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
    // The usage string shows the one required option.
    return {QStringLiteral("cache"), QStringLiteral("cache --panel DIR"), &run};
}

} // namespace kavo::bench
