// A database file that was cut short or is not a database at all: Kavo runs on a private
// in-memory database, says so in one log line, and leaves the file exactly as it found it, so
// the favourites and history it holds can still be recovered.

#include "LogCapture.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "persistence/DatabaseRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace db;

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void replaceContents(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate makes shorter damaged bytes replace the whole file rather than overwrite its start.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A database of several pages: a server, its channels, favourites and history.
QByteArray wholeDatabase(test::TestDatabase& test) {
    test.pool().write([](Connection& db) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        save(db, DBServer{"AAAAAAAA-0000-0000-0000-000000000001", "S", "http://h", "u", "p", true,
                          true, 0, now});
        // 400 channels with long names make the file span several pages, which the test checks as
        // more than four 4096-byte pages.
        for (qint64 id = 1; id <= 400; ++id) {
            DBLiveChannel channel;
            channel.item.id = id;
            channel.item.name = QStringLiteral("Channel %1 with a long enough name").arg(id);
            channel.place.serverID = "AAAAAAAA-0000-0000-0000-000000000001";
            channel.place.sortIndex = id;
            insert(db, channel, OnConflict::fail);
        }
        save(db, DBFavorite{"movie", 42, now});
        save(db, DBWatchEntry{"movie:42", "movie", 42, 3, 1.7e9, 0.5});
    });
    // Closing the database first puts every page in the file before its bytes are read.
    test.database.reset();
    return contents(test.file());
}

struct Damage {
    const char* what;
    // Builds the damaged bytes from the intact file.
    QByteArray (*apply)(const QByteArray& whole);
};

// Prints the case name in failure messages.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.what;
}

class DamagedDatabaseFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabaseFile, IsLeftAsItWasWhileKavoRunsInMemory) {
    test::TestDatabase test;
    const QByteArray whole = wholeDatabase(test);
    ASSERT_GT(whole.size(), 4 * 4096);
    const QByteArray damaged = GetParam().apply(whole);
    replaceContents(test.file(), damaged);
    // Permissions and the directory listing are taken before opening, to show that opening
    // changes, creates and removes nothing.
    const QFileDevice::Permissions permissions = QFileInfo(test.file()).permissions();
    const QStringList entries = QDir(QFileInfo(test.file()).path()).entryList(QDir::Files);

    bool imported = false;
    AppDatabase::Options options = test.options();
    // The import hook must not run when the database falls back to memory.
    options.importLegacyData = [&](DatabasePool&) { imported = true; };
    {
        const test::LogCapture log;
        const auto database = AppDatabase::open(options);
        EXPECT_TRUE(database->dbWriter().isInMemory());
        // Exactly one log line must explain the fallback.
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.has("[Kavo] SQLite unavailable, using in-memory database: the database "
                            "file "))
            << log.lines().first().toStdString();
        EXPECT_FALSE(imported);
        // The application works on, in memory.
        database->dbWriter().write([](Connection& db) {
            // A write to the in-memory database must still succeed.
            save(db, DBFavorite{"live", 7, QDateTime::currentDateTimeUtc()});
        });
    }
    // Checked after the database has gone out of scope and closed: the file must be byte for byte
    // what the test wrote.
    EXPECT_EQ(contents(test.file()), damaged);
    EXPECT_EQ(QFileInfo(test.file()).permissions(), permissions);
    EXPECT_EQ(QDir(QFileInfo(test.file()).path()).entryList(QDir::Files), entries);
}

// The damages cover bytes that are no database at all, a cut inside the header, half a file,
// exactly one page short, and a cut inside the last page.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDatabaseFile,
    ::testing::Values(
        Damage{
            "not_a_database",
            [](const QByteArray&) { return QByteArray("favourites: movie 42\n").repeated(200); }},
        Damage{"cut_inside_its_header", [](const QByteArray& whole) { return whole.first(60); }},
        Damage{"cut_in_half",
               [](const QByteArray& whole) { return whole.first(whole.size() / 2); }},
        Damage{"one_page_short",
               [](const QByteArray& whole) { return whole.first(whole.size() - 4096); }},
        Damage{"cut_inside_its_last_page",
               [](const QByteArray& whole) { return whole.first(whole.size() - 100); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The check costs a whole file nothing: it opens from disk with everything in it.
TEST(DamagedDatabaseFile, AWholeFileStillOpensFromDisk) {
    test::TestDatabase test;
    const QByteArray whole = wholeDatabase(test);
    const test::LogCapture log;
    // Reopening the intact file must stay on disk, log nothing, and find all 400 channels and the
    // one watch entry.
    test.reopen();
    EXPECT_FALSE(test.pool().isInMemory());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_EQ(test.pool().read([](Connection& db) { return fetchAll<DBLiveChannel>(db).size(); }),
              400);
    EXPECT_EQ(test.pool().read([](Connection& db) { return fetchAll<DBWatchEntry>(db).size(); }),
              1);
}

} // namespace
} // namespace kavo
