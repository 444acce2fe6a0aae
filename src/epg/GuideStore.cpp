/*
 * Reads and writes a server's guide rows through SQLite statements on a connection the caller
 * supplies. beginGuide creates a guide with no completedAt, and insertProgrammes fills it.
 * completeGuide makes it visible by setting completedAt, while its id is the highest complete one.
 * deleteGuide and pruneGuides then remove old guides one bounded batch per call, and are called
 * until they return 0.
 */
#include "GuideStore.h"

#include "persistence/DatabaseRecords.h"

namespace kavo::guide {
namespace {

using namespace db;

// The longest programme a "channel at time" look-up expects: an older start that still runs
// is not looked for.
constexpr qint64 longestProgramme = secondsPerDay;

bool serverExists(Connection& db, const QString& serverID) {
    return !isEmpty<DBServer>(db, {{"id", serverID}});
}

// The server's newest complete guide and when it was completed.
std::optional<std::pair<qint64, double>> visibleGuide(Connection& db, const QString& serverID) {
    // Newest means the highest id among guides with completedAt set; a guide still being written
    // has none and is never chosen.
    Statement visible(db, R"(SELECT "id", "completedAt" FROM "guide" WHERE "serverID" = ?
                             AND "completedAt" IS NOT NULL ORDER BY "id" DESC LIMIT 1)");
    Binder(visible.handle())(serverID);
    if (!visible.step())
        return std::nullopt;
    qint64 id = 0;
    double completedAt = 0;
    RowReader(visible.handle())(id, completedAt);
    return std::pair(id, completedAt);
}

} // namespace

// Example: "  BBC.One " becomes "bbc.one", so ids differing only in case or outer spaces match.
QString channelKey(QStringView epgChannelID) {
    return epgChannelID.trimmed().toString().toLower();
}

GuideState readGuideState(Connection& db, const QString& serverID) {
    GuideState state;
    if (const auto visible = visibleGuide(db, serverID)) {
        state.guideID = visible->first;
        state.completedAt = visible->second;
    }
    if (state.guideID) {
        Statement channels(db, R"(SELECT DISTINCT "epgChannelID" FROM "guideProgramme"
                                  WHERE "guideID" = ?)");
        Binder(channels.handle())(*state.guideID);
        while (channels.step()) {
            QString channel;
            RowReader(channels.handle())(channel);
            state.channelsWithProgrammes.insert(channel);
        }
    }
    forEachRow<DBGuideChannel>(db, {{"serverID", serverID}}, "streamID", [&](DBGuideChannel&& r) {
        state.channels.append({r.streamID, std::move(r.epgChannelID), r.hasArchive, r.archiveDays});
    });
    if (auto clock = fetchOne<DBPanelClock>(db, {serverID})) {
        PanelClock out{
            std::move(clock->timeZone), std::move(clock->timeNow), clock->timestampNow, {}};
        // An empty stored string would split into one empty format, so it stays an empty list;
        // this undoes the join in writePanelClock.
        if (!clock->outputFormats.isEmpty())
            out.outputFormats = clock->outputFormats.split(u',');
        state.clock = std::move(out);
    }
    return state;
}

void writeGuideChannels(Connection& db, const QString& serverID,
                        const QList<GuideChannel>& channels) {
    if (!serverExists(db, serverID))
        return;
    // The list is replaced whole: old rows go first, and a row conflicting with one already
    // inserted is skipped. A blank guide id is stored as no key.
    deleteAll<DBGuideChannel>(db, {{"serverID", serverID}});
    auto insert = inserter<DBGuideChannel>(db, OnConflict::skip);
    for (const GuideChannel& c : channels) {
        std::optional<QString> key;
        if (c.epgChannelID && !c.epgChannelID->trimmed().isEmpty())
            key = channelKey(*c.epgChannelID);
        insert({serverID, c.streamID, key, c.hasArchive, c.archiveDays});
    }
}

void writePanelClock(Connection& db, const QString& serverID, const PanelClock& clock, double now) {
    if (!serverExists(db, serverID))
        return;
    save(db, DBPanelClock{serverID, clock.timeZone, clock.timeNow, clock.timestampNow,
                          clock.outputFormats.join(u','), now});
}

std::optional<qint64> beginGuide(Connection& db, const QString& serverID, double now) {
    if (!serverExists(db, serverID))
        return std::nullopt;
    Statement insert(db, R"(INSERT INTO "guide" ("serverID", "startedAt") VALUES (?, ?))");
    Binder(insert.handle())(serverID, now);
    insert.run();
    // The rowid of the insert just run on this connection is the new guide's id; completedAt stays
    // null, so the guide is not yet visible.
    return qint64(sqlite3_last_insert_rowid(db.getHandle()));
}

qint64 insertProgrammes(Connection& db, const QList<DBGuideProgramme>& rows) {
    auto insert = inserter<DBGuideProgramme>(db, OnConflict::skip);
    qint64 added = 0;
    for (const DBGuideProgramme& row : rows) {
        insert(row);
        // After each insert the change count is 1 when the row went in and 0 when it was skipped
        // on conflict, so three rows with one repeat give 2.
        added += sqlite3_changes64(db.getHandle());
    }
    return added;
}

void completeGuide(Connection& db, qint64 guideID, double now) {
    Statement complete(db, R"(UPDATE "guide" SET "completedAt" = ? WHERE "id" = ?)");
    Binder(complete.handle())(now, guideID);
    complete.run();
}

qint64 deleteGuide(Connection& db, qint64 guideID, int limit) {
    // Rows are chosen by rowid in a subquery because a plain DELETE takes no LIMIT in default
    // SQLite builds.
    Statement rows(db, R"(DELETE FROM "guideProgramme" WHERE rowid IN
                          (SELECT rowid FROM "guideProgramme" WHERE "guideID" = ? LIMIT ?))");
    Binder(rows.handle())(guideID, qint64(limit));
    rows.run();
    const qint64 deleted = sqlite3_changes64(db.getHandle());
    if (deleted > 0)
        return deleted;
    // The guide row goes only once no programme is left. With 12000 programmes and limit 5000,
    // successive calls return 5000, 5000, 2000, 1, then 0.
    deleteOne<DBGuide>(db, {guideID});
    return sqlite3_changes64(db.getHandle());
}

qint64 pruneGuides(Connection& db, const QString& serverID, double abandonedBefore, int limit) {
    // -1 when no guide is complete: every id then differs from it, and no completed guide passes
    // id < -1.
    const qint64 visible = visibleGuide(db, serverID).value_or(std::pair(-1, 0.0)).first;
    // Picks the lowest id that is either a complete guide older than the visible one or an
    // unfinished guide begun before abandonedBefore; one batch of it is deleted per call.
    Statement stale(db, R"(SELECT "id" FROM "guide" WHERE "serverID" = ? AND "id" != ?
                           AND ("completedAt" IS NOT NULL OR "startedAt" < ?)
                           AND ("completedAt" IS NULL OR "id" < ?) ORDER BY "id" LIMIT 1)");
    Binder(stale.handle())(serverID, visible, abandonedBefore, visible);
    if (!stale.step())
        return 0;
    qint64 id = 0;
    RowReader(stale.handle())(id);
    return deleteGuide(db, id, limit);
}

namespace {

// Each channel's programmes that end after `from` and start before `to`, through the index on
// guide, channel and start.
QHash<QString, QList<Programme>> readRange(Connection& db, qint64 guideID,
                                           const QList<QString>& channels, qint64 from, qint64 to,
                                           bool withDescriptions) {
    QHash<QString, QList<Programme>> byChannel;
    Statement query(db, std::string(R"(SELECT "start", "stop", "title")") +
                            (withDescriptions ? R"(, "description")" : "") +
                            R"( FROM "guideProgramme" WHERE "guideID" = ? AND "epgChannelID" = ?
                                AND "start" >= ? AND "start" < ? ORDER BY "start")");
    for (const QString& channel : channels) {
        // The start range fits the index, so a programme is found only if it starts at most
        // longestProgramme before from. With from 5000 and to 9000, starts in [5000 −
        // longestProgramme, 9000) are read, and rows ending at or before 5000 are dropped below.
        Binder(query.handle())(guideID, channel, from - longestProgramme, to);
        QList<Programme> programmes;
        while (query.step()) {
            RowReader row(query.handle());
            Programme p;
            row(p.start, p.stop, p.title);
            if (withDescriptions)
                row(p.description);
            if (p.stop > from)
                programmes.append(std::move(p));
        }
        // The statement is prepared once and rebound for every channel; this reset lets the next
        // bind run it again.
        sqlite3_reset(query.handle());
        if (!programmes.isEmpty())
            byChannel.insert(channel, std::move(programmes));
    }
    return byChannel;
}

} // namespace

QHash<QString, QList<Programme>>
readWindow(Connection& db, qint64 guideID, const QList<QString>& channels, qint64 from, qint64 to) {
    return readRange(db, guideID, channels, from, to, false);
}

QList<Programme> readProgrammes(Connection& db, qint64 guideID, const QString& channel, qint64 from,
                                qint64 to) {
    return readRange(db, guideID, {channel}, from, to, true).value(channel);
}

std::optional<std::pair<qint64, qint64>> readSpan(Connection& db, qint64 guideID,
                                                  const QString& channel) {
    Statement query(db, R"(SELECT min("start"), max("start") FROM "guideProgramme"
                           WHERE "guideID" = ? AND "epgChannelID" = ?)");
    Binder(query.handle())(guideID, channel);
    // min and max over no rows still return one row of NULLs, so a NULL first column means the
    // channel has no programmes.
    if (!query.step() || sqlite3_column_type(query.handle(), 0) == SQLITE_NULL)
        return std::nullopt;
    qint64 first = 0;
    qint64 last = 0;
    RowReader(query.handle())(first, last);
    return std::pair(first, last);
}

} // namespace kavo::guide
