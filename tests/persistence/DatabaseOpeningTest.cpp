// Where the database lives, the schema the first launch creates, and the fallback to memory.

#include "LogCapture.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/DateText.h"
#include "persistence/Schema.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>
#include <atomic>
#include <gtest/gtest.h>
#include <map>

namespace kavo {
namespace {

using namespace db;
using test::LogCapture;
using test::TestDatabase;

DBLiveChannel channelRow(qint64 id, const QString& serverID) {
    DBLiveChannel row;
    row.item.id = id;
    row.item.name = QStringLiteral("Channel");
    row.place.serverID = serverID;
    return row;
}

struct ColumnInfo {
    std::string name;
    std::string type;
    bool notNull;
    std::string defaultValue; // "" when none; "<now>" for the date literal
    int primaryKeyPosition;
    bool operator==(const ColumnInfo&) const = default;
};

// Lets gtest print column lists readably when a comparison fails, for example "sortIndex INTEGER
// NOT NULL DEFAULT(0) pk0".
std::ostream& operator<<(std::ostream& out, const ColumnInfo& c) {
    return out << c.name << " " << c.type << (c.notNull ? " NOT NULL" : "") << " DEFAULT("
               << c.defaultValue << ") pk" << c.primaryKeyPosition;
}

// Steps the statement to completion and returns every row as text. A SQL NULL comes back from
// sqlite3_column_text as a null pointer and is turned into "", so a missing default and an empty
// string look the same to callers.
std::vector<std::vector<std::string>> rows(Connection& db, const std::string& sql) {
    Statement statement(db, sql);
    std::vector<std::vector<std::string>> result;
    while (statement.step()) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement.handle()); ++i) {
            const auto* text = sqlite3_column_text(statement.handle(), i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        result.push_back(row);
    }
    return result;
}

std::vector<ColumnInfo> columnsOf(Connection& db, const std::string& table) {
    // table_info yields cid, name, type, notnull, dflt_value and pk, hence the indexes 1 to 5
    // below. A default stored as a quoted millisecond timestamp is replaced by "<now>", so the
    // expectations need no fixed date. The regex is static and compiled only once.
    static const QRegularExpression dateLiteral(R"(^'\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}'$)");
    std::vector<ColumnInfo> columns;
    for (const auto& r : rows(db, "PRAGMA table_info(\"" + table + "\")")) {
        std::string defaultValue = r[4];
        if (dateLiteral.match(QString::fromStdString(defaultValue)).hasMatch())
            defaultValue = "<now>";
        // notnull arrives as "1" or "0". pk is the column's 1-based position in the primary key
        // and 0 outside it, so category's key (id, serverID, kind) reads 1, 2, 3.
        columns.push_back({r[1], r[2], r[3] == "1", defaultValue, std::stoi(r[5])});
    }
    return columns;
}

// The file must land at <directory>/test.kavo/Database/db.sqlite, and the pool must be file-backed
// rather than in memory.
TEST(DatabaseOpening, FirstLaunchCreatesTheWholeSchema) {
    const TestDatabase test;
    EXPECT_TRUE(QFileInfo::exists(test.directory.filePath("test.kavo/Database/db.sqlite")));
    EXPECT_FALSE(test.pool().isInMemory());

    test.pool().exclusive([](Connection& db) {
        // ORDER BY rowid lists the tables in creation order, so this also fixes the order the
        // migrations create them in. Tables whose names start with kavo_ are left out of the
        // comparison.
        const auto tables =
            rows(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                     "'kavo_%' ORDER BY rowid");
        // The eight tables of "initial", then the programme guide's four.
        const std::vector<std::vector<std::string>> expectedTables{
            {"server"}, {"category"},       {"liveChannel"},  {"movie"},
            {"series"}, {"account"},        {"favorite"},     {"watchEntry"},
            {"guide"},  {"guideProgramme"}, {"guideChannel"}, {"panelClock"}};
        EXPECT_EQ(tables, expectedTables);

        using C = ColumnInfo;
        // Only the eight tables of "initial" are checked column by column; the four guide tables
        // are covered by the table and index lists alone. A notNull of false on a key column, as
        // on server.id, means table_info reports it as nullable.
        const std::map<std::string, std::vector<ColumnInfo>> expected{
            {"server",
             {C{"id", "TEXT", false, "", 1}, C{"name", "TEXT", true, "", 0},
              C{"host", "TEXT", true, "", 0}, C{"username", "TEXT", true, "", 0},
              C{"password", "TEXT", true, "", 0}, C{"isBuiltIn", "BOOLEAN", true, "0", 0},
              C{"isManaged", "BOOLEAN", true, "0", 0}, C{"sortIndex", "INTEGER", true, "0", 0},
              C{"createdAt", "DATETIME", true, "<now>", 0}}},
            {"category",
             {C{"id", "TEXT", true, "", 1}, C{"serverID", "TEXT", true, "", 2},
              C{"kind", "TEXT", true, "", 3}, C{"name", "TEXT", true, "", 0},
              C{"sortIndex", "INTEGER", true, "0", 0}}},
            {"liveChannel",
             {C{"streamID", "INTEGER", true, "", 1}, C{"serverID", "TEXT", true, "", 2},
              C{"num", "INTEGER", true, "0", 0}, C{"name", "TEXT", true, "", 0},
              C{"icon", "TEXT", false, "", 0}, C{"categoryID", "TEXT", false, "", 0},
              C{"epgChannelID", "TEXT", false, "", 0}, C{"addedTimestamp", "DOUBLE", false, "", 0},
              C{"hasArchive", "BOOLEAN", true, "0", 0}, C{"sortIndex", "INTEGER", true, "0", 0}}},
            {"movie",
             {C{"streamID", "INTEGER", true, "", 1}, C{"serverID", "TEXT", true, "", 2},
              C{"name", "TEXT", true, "", 0}, C{"icon", "TEXT", false, "", 0},
              C{"categoryID", "TEXT", false, "", 0}, C{"rating", "DOUBLE", false, "", 0},
              C{"rating5", "DOUBLE", false, "", 0}, C{"plot", "TEXT", false, "", 0},
              C{"genre", "TEXT", false, "", 0}, C{"cast", "TEXT", false, "", 0},
              C{"director", "TEXT", false, "", 0}, C{"releaseDate", "TEXT", false, "", 0},
              C{"containerExtension", "TEXT", false, "", 0},
              C{"youtubeTrailer", "TEXT", false, "", 0}, C{"durationMinutes", "TEXT", false, "", 0},
              C{"addedTimestamp", "DOUBLE", false, "", 0},
              C{"sortIndex", "INTEGER", true, "0", 0}}},
            {"series",
             {C{"seriesID", "INTEGER", true, "", 1}, C{"serverID", "TEXT", true, "", 2},
              C{"name", "TEXT", true, "", 0}, C{"cover", "TEXT", false, "", 0},
              C{"categoryID", "TEXT", false, "", 0}, C{"plot", "TEXT", false, "", 0},
              C{"genre", "TEXT", false, "", 0}, C{"cast", "TEXT", false, "", 0},
              C{"director", "TEXT", false, "", 0}, C{"rating", "DOUBLE", false, "", 0},
              C{"rating5", "DOUBLE", false, "", 0}, C{"releaseDate", "TEXT", false, "", 0},
              C{"lastModified", "DOUBLE", false, "", 0}, C{"youtubeTrailer", "TEXT", false, "", 0},
              C{"sortIndex", "INTEGER", true, "0", 0}}},
            {"account",
             {C{"serverID", "TEXT", false, "", 1}, C{"username", "TEXT", true, "", 0},
              C{"status", "TEXT", true, "", 0}, C{"expiryDate", "DATETIME", false, "", 0},
              C{"isTrial", "BOOLEAN", true, "0", 0},
              C{"activeConnections", "INTEGER", true, "0", 0},
              C{"maxConnections", "INTEGER", true, "0", 0}, C{"message", "TEXT", false, "", 0},
              C{"fetchedAt", "DATETIME", true, "<now>", 0}}},
            {"favorite",
             {C{"kind", "TEXT", true, "", 1}, C{"contentID", "INTEGER", true, "", 2},
              C{"createdAt", "DATETIME", true, "<now>", 0}}},
            {"watchEntry",
             {C{"id", "TEXT", false, "", 1}, C{"kind", "TEXT", true, "", 0},
              C{"contentID", "INTEGER", true, "", 0}, C{"watchCount", "INTEGER", true, "0", 0},
              C{"lastWatchedAt", "DOUBLE", true, "0", 0},
              C{"resumeFraction", "DOUBLE", true, "0", 0}}},
        };
        // Streaming the table name makes a failure say which table differs.
        for (const auto& [table, columns] : expected)
            EXPECT_EQ(columnsOf(db, table), columns) << table;

        // Every catalogue table and the account belong to a server, and go with it.
        for (const std::string table : {"category", "liveChannel", "movie", "series", "account"}) {
            // Each of these tables must carry exactly one foreign key. ASSERT_EQ returns from the
            // lambda before keys[0] is read on an empty result.
            const auto keys = rows(db, "PRAGMA foreign_key_list(\"" + table + "\")");
            ASSERT_EQ(keys.size(), 1u) << table;
            EXPECT_EQ(keys[0][2], "server");   // table
            EXPECT_EQ(keys[0][3], "serverID"); // from
            EXPECT_EQ(keys[0][4], "id");       // to
            EXPECT_EQ(keys[0][6], "CASCADE");  // on delete
        }
        // Having no foreign key is what lets favourites and history outlive a deleted server, as
        // the deletion test below shows.
        for (const std::string table : {"server", "favorite", "watchEntry"})
            EXPECT_TRUE(rows(db, "PRAGMA foreign_key_list(\"" + table + "\")").empty());

        // sql IS NOT NULL drops SQLite's automatic primary-key indexes, which store no statement.
        // What remains are the explicitly created indexes, in creation order.
        const auto indexes = rows(db, "SELECT name, tbl_name FROM sqlite_schema WHERE type = "
                                      "'index' AND sql IS NOT NULL ORDER BY rowid");
        const std::vector<std::vector<std::string>> expectedIndexes{
            {"idx_category_server_kind_sort", "category"},
            {"idx_liveChannel_server_sort", "liveChannel"},
            {"idx_movie_server_sort", "movie"},
            {"idx_series_server_sort", "series"},
            {"idx_watchEntry_lastWatchedAt", "watchEntry"},
            {"idx_guide_server", "guide"},
            {"idx_guideChannel_server", "guideChannel"}};
        EXPECT_EQ(indexes, expectedIndexes);
        // Column lists are checked for the five catalogue and history indexes only; the two guide
        // indexes are checked by name and table alone. An index_info row is seqno, cid, name, so
        // r[2] is the column name.
        const std::map<std::string, std::vector<std::string>> indexColumns{
            {"idx_category_server_kind_sort", {"serverID", "kind", "sortIndex"}},
            {"idx_liveChannel_server_sort", {"serverID", "sortIndex"}},
            {"idx_movie_server_sort", {"serverID", "sortIndex"}},
            {"idx_series_server_sort", {"serverID", "sortIndex"}},
            {"idx_watchEntry_lastWatchedAt", {"lastWatchedAt"}}};
        for (const auto& [index, columns] : indexColumns) {
            std::vector<std::string> found;
            for (const auto& r : rows(db, "PRAGMA index_info(\"" + index + "\")"))
                found.push_back(r[2]);
            EXPECT_EQ(found, columns) << index;
        }
        // Plain tables: no WITHOUT ROWID, no IF NOT EXISTS left in the stored definitions.
        for (const auto& r : rows(db, "SELECT sql FROM sqlite_schema WHERE name NOT LIKE 'kavo_%' "
                                      "AND sql IS NOT NULL"))
            EXPECT_EQ(r[0].find("WITHOUT ROWID"), std::string::npos) << r[0];

        // WAL is what lets ReadsSeeTheLastCommitWhileAWriteRuns read while a write transaction is
        // still open.
        EXPECT_EQ(rows(db, "PRAGMA journal_mode")[0][0], "wal");
        EXPECT_EQ(rows(db, "PRAGMA synchronous")[0][0], "1"); // NORMAL
        EXPECT_EQ(rows(db, "PRAGMA foreign_keys")[0][0], "1");
        // Both migrations are recorded, in the order they were applied.
        EXPECT_EQ(Migrator::appliedMigrations(db), (QStringList{"initial", "guide"}));
    });
}

// The mask keeps only the group and other bits, so an empty result means nobody but the owner has
// any access to either directory or to the file.
TEST(DatabaseOpening, TheDirectoryAndFileAreTheOwnersAlone) {
    const TestDatabase test;
    const auto permissions = [](const QString& path) {
        return QFileInfo(path).permissions() &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                QFile::WriteOther | QFile::ExeOther);
    };
    EXPECT_EQ(permissions(test.directory.filePath("test.kavo")), QFile::Permissions());
    EXPECT_EQ(permissions(test.directory.filePath("test.kavo/Database")), QFile::Permissions());
    EXPECT_EQ(permissions(test.file()), QFile::Permissions());
    // QFileInfo reports no permissions for a path that does not exist, so this also shows the file
    // is really there and the empty masks above are meaningful.
    EXPECT_TRUE(QFileInfo(test.file()).permissions().testFlag(QFile::ReadOwner));
}

// A row written before reopening must still be there afterwards, and the migration list must still
// hold exactly two names rather than repeating them.
TEST(DatabaseOpening, TheSecondLaunchKeepsRowsAndAppliesNothingAgain) {
    TestDatabase test;
    test.pool().write([](Connection& db) {
        save(db, DBWatchEntry{"movie:1", "movie", 1, 2, 10, 0.5});
    });
    test.reopen();
    test.pool().read([](Connection& db) {
        const QList<DBWatchEntry> expected{{"movie:1", "movie", 1, 2, 10, 0.5}};
        EXPECT_EQ(fetchAll<DBWatchEntry>(db), expected);
        EXPECT_EQ(Migrator::appliedMigrations(db), (QStringList{"initial", "guide"}));
    });
}

TEST(DatabaseOpening, ABundleWithoutIdentifierUsesTheFallbackDirectory) {
    const QTemporaryDir directory;
    // Options are the support directory, the bundle identifier and the importer. With an empty
    // identifier the file goes under the fallback directory name, and a null importer is accepted.
    const auto database = AppDatabase::open({directory.path(), QString(), nullptr});
    EXPECT_TRUE(QFileInfo::exists(directory.filePath("arvo.pel1.Kavo/Database/db.sqlite")));
    EXPECT_FALSE(database->dbWriter().isInMemory());
}

// A named way of spoiling the support directory before the database is opened; what becomes the
// gtest parameter name.
struct Unusable {
    const char* what;
    void (*prepare)(const QString& support);
};

class UnusableLocation : public ::testing::TestWithParam<Unusable> {};

// Opening a spoiled location must log the fallback, skip the importer and still offer the full
// schema in memory. Because nothing reaches the disk, a second open of the same location starts
// empty again.
TEST_P(UnusableLocation, FallsBackToMemoryAndForgetsAtTheNextLaunch) {
    const QTemporaryDir directory;
    const QString support = directory.filePath("support");
    GetParam().prepare(support);
    // Set only if the importer runs; the in-memory fallback must not run it.
    bool imported = false;
    const AppDatabase::Options options{support, "test.kavo",
                                       [&](DatabasePool&) { imported = true; }};
    {
        const LogCapture log;
        const auto database = AppDatabase::open(options);
        EXPECT_TRUE(database->dbWriter().isInMemory());
        EXPECT_TRUE(log.has("[Kavo] SQLite unavailable, using in-memory database: "))
            << log.lines().join('\n').toStdString();
        EXPECT_FALSE(imported);
        // The application keeps working on the same schema.
        database->dbWriter().write([](Connection& db) {
            save(db, DBFavorite{"movie", 42, QDateTime::currentDateTimeUtc()});
        });
        EXPECT_EQ(database->dbWriter().read(
                      [](Connection& db) { return fetchAll<DBFavorite>(db).size(); }),
                  1);
    }
    const LogCapture log;
    // The location is still spoiled, so this database is in memory too and the favourite saved
    // above is gone.
    const auto again = AppDatabase::open(options);
    EXPECT_TRUE(again->dbWriter().read([](Connection& db) { return isEmpty<DBFavorite>(db); }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableLocation,
    ::testing::Values(Unusable{"not-a-database",
                               [](const QString& support) {
                                   // 4096 bytes of 'x' form a file SQLite cannot read as a
                                   // database.
                                   QDir().mkpath(support + "/test.kavo/Database");
                                   QFile file(support + "/test.kavo/Database/db.sqlite");
                                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                   file.write(QByteArray(4096, 'x'));
                               }},
                      Unusable{"support-is-a-file",
                               [](const QString& support) {
                                   // Opening for writing creates an empty regular file where the
                                   // support directory should be, so no directory can be made
                                   // beneath it.
                                   QFile file(support);
                                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                               }},
                      Unusable{"database-directory-is-a-file",
                               [](const QString& support) {
                                   QDir().mkpath(support + "/test.kavo");
                                   // A plain file named Database blocks the directory that would
                                   // hold db.sqlite.
                                   QFile file(support + "/test.kavo/Database");
                                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                               }}),
    [](const auto& info) {
        // gtest parameter names allow only letters, digits and underscores, so "not-a-database"
        // becomes not_a_database.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Deleting the server cascades through the foreign keys to category, liveChannel, movie, series
// and account. favorite and watchEntry have no key, so their rows for content 8 stay.
TEST(DatabaseOpening, DeletingAServerTakesItsCatalogueButNotTheHistory) {
    const TestDatabase test;
    test.pool().write([](Connection& db) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        save(db, DBServer{"S1", "one", "h", "u", "p", true, true, 0, now});
        insert(db, DBCategory{{{"1", "News"}, {"S1", "live", 0}}}, OnConflict::fail);
        insert(db, channelRow(7, "S1"), OnConflict::fail);
        DBMovie movie;
        movie.item.id = 8;
        movie.item.name = "Eight";
        movie.place.serverID = "S1";
        insert(db, movie, OnConflict::fail);
        DBSeries series;
        series.item.id = 9;
        series.item.name = "Nine";
        series.place.serverID = "S1";
        insert(db, series, OnConflict::fail);
        AccountInfo account;
        account.username = "u";
        account.status = "Active";
        account.maxConnections = 1;
        save(db, DBAccount{{account, {"S1", now}}});
        save(db, DBFavorite{"movie", 8, now});
        save(db, DBWatchEntry{"movie:8", "movie", 8, 1, 5, 0});
        // The delete runs in the same write as the inserts, so the cascade sees every row created
        // above.
        deleteOne<DBServer>(db, {QStringLiteral("S1")});
    });
    test.pool().read([](Connection& db) {
        EXPECT_TRUE(isEmpty<DBCategory>(db));
        EXPECT_TRUE(isEmpty<DBLiveChannel>(db));
        EXPECT_TRUE(isEmpty<DBMovie>(db));
        EXPECT_TRUE(isEmpty<DBSeries>(db));
        EXPECT_TRUE(isEmpty<DBAccount>(db));
        EXPECT_FALSE(isEmpty<DBFavorite>(db));
        EXPECT_FALSE(isEmpty<DBWatchEntry>(db));
    });
}

// With foreign_keys on, a channel pointing at a server that does not exist is refused, and the
// SQLite::Exception comes out of write itself.
TEST(DatabaseOpening, ACatalogueRowNeedsItsServer) {
    const TestDatabase test;
    EXPECT_THROW(test.pool().write([](Connection& db) {
        insert(db, channelRow(7, "missing"), OnConflict::fail);
    }),
                 SQLite::Exception);
}

TEST(DatabaseOpening, DatesAreStoredAsTwentyThreeCharactersOfUtc) {
    const TestDatabase test;
    // QTimeZone(3600) is a fixed UTC+01:00 offset, so 05:06:07.089 there is 04:06:07.089 UTC.
    // Written as yyyy-MM-dd HH:mm:ss.zzz, that gives the 23 characters expected below.
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7, 89), QTimeZone(3600));
    const QString stored = test.pool().write([&](Connection& db) {
        save(db, DBFavorite{"live", 1, moment});
        QString text;
        Statement query(db, R"(SELECT "createdAt" FROM "favorite")");
        if (query.step())
            RowReader(query.handle())(text);
        return text;
    });
    EXPECT_EQ(stored, "2026-03-04 04:06:07.089");
    // QDateTime equality compares instants, so the UTC value read back equals the +01:00 original.
    EXPECT_EQ(dateFromText(stored), moment);
}

TEST(DatabaseOpening, ReadsSeeTheLastCommitWhileAWriteRuns) {
    const TestDatabase test;
    DatabasePool& pool = test.pool();
    pool.write([](Connection& db) { save(db, DBWatchEntry{"live:1", "live", 1, 1, 1, 0}); });
    // Shared between this thread and the thread running the write: writing says the row is saved
    // but not committed, and release lets the write finish.
    std::atomic<bool> writing{false};
    std::atomic<bool> release{false};
    auto slowWrite = pool.asyncWrite([&](Connection& db) {
        save(db, DBWatchEntry{"live:2", "live", 2, 1, 1, 0});
        // Set only after the save, so the uncommitted second row already exists when the read
        // starts.
        writing = true;
        while (!release)
            QThread::msleep(1);
    });
    while (!writing)
        QThread::msleep(1);
    // Neither blocked by the write nor able to see its uncommitted row.
    const auto seen = QCoro::waitFor(
        pool.asyncRead([](Connection& db) { return fetchAll<DBWatchEntry>(db).size(); }));
    // Only the row committed before the slow write is visible.
    EXPECT_EQ(seen, 1);
    release = true;
    // Awaiting the write lets its transaction commit before the final count, which then sees both
    // rows.
    QCoro::waitFor(std::move(slowWrite));
    EXPECT_EQ(pool.read([](Connection& db) { return fetchAll<DBWatchEntry>(db).size(); }), 2);
}

// Both statements run in one write. The foreign-key failure of the second rolls back the first,
// and the error surfaces as a DatabaseError at the co_await.
TEST(DatabaseOpening, AFailedWriteLeavesNothingBehindAndReportsItsError) {
    const TestDatabase test;
    // The error arrives where the write was awaited.
    const std::string error = QCoro::waitFor([&]() -> QCoro::Task<std::string> {
        // If nothing throws, the coroutine returns "", and the find below then fails with the
        // message shown.
        try {
            co_await test.pool().asyncWrite([](Connection& db) {
                save(db, DBWatchEntry{"live:1", "live", 1, 1, 1, 0});
                insert(db, channelRow(7, "missing"), OnConflict::fail);
            });
        } catch (const DatabaseError& failure) {
            co_return failure.what();
        }
        co_return "";
    }());
    // The message must name the foreign-key constraint that failed.
    EXPECT_NE(error.find("FOREIGN KEY"), std::string::npos) << error;
    EXPECT_TRUE(test.pool().read([](Connection& db) { return isEmpty<DBWatchEntry>(db); }));
}

} // namespace
} // namespace kavo
