#include "GuideSchema.h"

namespace kavo::db {

void createGuideSchema(Connection& db) {
    const char* statements[] = {
        // A guide becomes visible when it is complete; until then its rows are invisible, so
        // a download can be written in many short transactions and still replace the old
        // guide at once.
        R"(CREATE TABLE "guide" (
            "id" INTEGER PRIMARY KEY,
            "serverID" TEXT NOT NULL REFERENCES "server"("id") ON DELETE CASCADE,
            "startedAt" DOUBLE NOT NULL,
            "completedAt" DOUBLE))",
        R"(CREATE TABLE "guideProgramme" (
            "guideID" INTEGER NOT NULL REFERENCES "guide"("id") ON DELETE CASCADE,
            "epgChannelID" TEXT NOT NULL,
            "start" INTEGER NOT NULL,
            "stop" INTEGER NOT NULL,
            "title" TEXT NOT NULL,
            "description" TEXT,
            PRIMARY KEY ("guideID", "epgChannelID", "start")))",
        R"(CREATE TABLE "guideChannel" (
            "serverID" TEXT NOT NULL REFERENCES "server"("id") ON DELETE CASCADE,
            "streamID" INTEGER NOT NULL,
            "epgChannelID" TEXT,
            "hasArchive" BOOLEAN NOT NULL DEFAULT 0,
            "archiveDays" INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY ("streamID", "serverID")))",
        R"(CREATE TABLE "panelClock" (
            "serverID" TEXT PRIMARY KEY REFERENCES "server"("id") ON DELETE CASCADE,
            "timeZone" TEXT,
            "timeNow" TEXT,
            "timestampNow" INTEGER,
            "outputFormats" TEXT NOT NULL DEFAULT '',
            "fetchedAt" DOUBLE NOT NULL))",
        R"(CREATE INDEX "idx_guide_server" ON "guide"("serverID"))",
        R"(CREATE INDEX "idx_guideChannel_server" ON "guideChannel"("serverID"))",
    };
    for (const char* statement : statements)
        db.exec(statement);
}

} // namespace kavo::db
