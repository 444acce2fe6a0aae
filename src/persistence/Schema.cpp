/*
 * Defines the database's schema steps. The first creates the server, catalogue, account, favourite
 * and history tables and their indexes as one batch of statements, and the second hands over to
 * the guide schema. schemaMigrations registers both with a Migrator, which runs each step once per
 * file inside its own transaction, so a failing statement in the batch leaves none of that step's
 * tables behind.
 */
#include "Schema.h"

#include "DateText.h"
#include "GuideSchema.h"

#include <QDateTime>

namespace kavo::db {
namespace {

void createInitialSchema(Connection& db, const QDateTime& now) {
    // Single quotes make the date an SQL string literal inside each DEFAULT clause, so a row
    // inserted later without a value gets the time the step ran, not its own insert time.
    const std::string date = "'" + dateText(now).toStdString() + "'";
    // Every catalogue table's serverID must name a server row, and deleting that server deletes
    // its rows. SQLite applies the cascade only on a connection that has foreign keys switched on.
    const std::string serverReference = R"(NOT NULL REFERENCES "server"("id") ON DELETE CASCADE)";
    // Tables come before the indexes built on them. The composite keys let the same category or
    // stream id exist once per server, and for categories once per kind as well. Favourites are
    // keyed by kind and content id alone.
    const std::string statements[] = {
        R"(CREATE TABLE "server" (
            "id" TEXT PRIMARY KEY,
            "name" TEXT NOT NULL,
            "host" TEXT NOT NULL,
            "username" TEXT NOT NULL,
            "password" TEXT NOT NULL,
            "isBuiltIn" BOOLEAN NOT NULL DEFAULT 0,
            "isManaged" BOOLEAN NOT NULL DEFAULT 0,
            "sortIndex" INTEGER NOT NULL DEFAULT 0,
            "createdAt" DATETIME NOT NULL DEFAULT )" +
            date + ")",
        R"(CREATE TABLE "category" (
            "id" TEXT NOT NULL,
            "serverID" TEXT )" +
            serverReference + R"(,
            "kind" TEXT NOT NULL,
            "name" TEXT NOT NULL,
            "sortIndex" INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY ("id", "serverID", "kind")))",
        R"(CREATE TABLE "liveChannel" (
            "streamID" INTEGER NOT NULL,
            "serverID" TEXT )" +
            serverReference + R"(,
            "num" INTEGER NOT NULL DEFAULT 0,
            "name" TEXT NOT NULL,
            "icon" TEXT,
            "categoryID" TEXT,
            "epgChannelID" TEXT,
            "addedTimestamp" DOUBLE,
            "hasArchive" BOOLEAN NOT NULL DEFAULT 0,
            "sortIndex" INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY ("streamID", "serverID")))",
        R"(CREATE TABLE "movie" (
            "streamID" INTEGER NOT NULL,
            "serverID" TEXT )" +
            serverReference + R"(,
            "name" TEXT NOT NULL,
            "icon" TEXT,
            "categoryID" TEXT,
            "rating" DOUBLE,
            "rating5" DOUBLE,
            "plot" TEXT,
            "genre" TEXT,
            "cast" TEXT,
            "director" TEXT,
            "releaseDate" TEXT,
            "containerExtension" TEXT,
            "youtubeTrailer" TEXT,
            "durationMinutes" TEXT,
            "addedTimestamp" DOUBLE,
            "sortIndex" INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY ("streamID", "serverID")))",
        R"(CREATE TABLE "series" (
            "seriesID" INTEGER NOT NULL,
            "serverID" TEXT )" +
            serverReference + R"(,
            "name" TEXT NOT NULL,
            "cover" TEXT,
            "categoryID" TEXT,
            "plot" TEXT,
            "genre" TEXT,
            "cast" TEXT,
            "director" TEXT,
            "rating" DOUBLE,
            "rating5" DOUBLE,
            "releaseDate" TEXT,
            "lastModified" DOUBLE,
            "youtubeTrailer" TEXT,
            "sortIndex" INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY ("seriesID", "serverID")))",
        R"(CREATE TABLE "account" (
            "serverID" TEXT PRIMARY KEY REFERENCES "server"("id") ON DELETE CASCADE,
            "username" TEXT NOT NULL,
            "status" TEXT NOT NULL,
            "expiryDate" DATETIME,
            "isTrial" BOOLEAN NOT NULL DEFAULT 0,
            "activeConnections" INTEGER NOT NULL DEFAULT 0,
            "maxConnections" INTEGER NOT NULL DEFAULT 0,
            "message" TEXT,
            "fetchedAt" DATETIME NOT NULL DEFAULT )" +
            date + ")",
        R"(CREATE TABLE "favorite" (
            "kind" TEXT NOT NULL,
            "contentID" INTEGER NOT NULL,
            "createdAt" DATETIME NOT NULL DEFAULT )" +
            date + R"(,
            PRIMARY KEY ("kind", "contentID")))",
        R"(CREATE TABLE "watchEntry" (
            "id" TEXT PRIMARY KEY,
            "kind" TEXT NOT NULL,
            "contentID" INTEGER NOT NULL,
            "watchCount" INTEGER NOT NULL DEFAULT 0,
            "lastWatchedAt" DOUBLE NOT NULL DEFAULT 0,
            "resumeFraction" DOUBLE NOT NULL DEFAULT 0))",
        R"(CREATE INDEX "idx_category_server_kind_sort" ON "category"("serverID", "kind", "sortIndex"))",
        R"(CREATE INDEX "idx_liveChannel_server_sort" ON "liveChannel"("serverID", "sortIndex"))",
        R"(CREATE INDEX "idx_movie_server_sort" ON "movie"("serverID", "sortIndex"))",
        R"(CREATE INDEX "idx_series_server_sort" ON "series"("serverID", "sortIndex"))",
        R"(CREATE INDEX "idx_watchEntry_lastWatchedAt" ON "watchEntry"("lastWatchedAt"))",
    };
    // Each statement runs in array order; the first one that fails throws and stops the rest.
    for (const std::string& statement : statements)
        db.exec(statement);
}

} // namespace

// Registration order is the order the steps apply in. The identifiers are what the migrator
// records, so renaming one makes it run again on files that have already applied it.
Migrator schemaMigrations() {
    Migrator migrator;
    migrator.registerMigration(QStringLiteral("initial"), [](Connection& db) {
        // The time is taken when the step runs, not when the migrator is built.
        createInitialSchema(db, QDateTime::currentDateTimeUtc());
    });
    migrator.registerMigration(QString::fromLatin1(guideMigration), &createGuideSchema);
    return migrator;
}

} // namespace kavo::db
