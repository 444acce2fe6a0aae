#pragma once

#include "Programme.h"
#include "model/GuideRecords.h"
#include "persistence/GuideTables.h"
#include "persistence/RecordQueries.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The programme guide in the database, as transaction bodies the caller runs in its own
// transactions. A server's visible guide is its newest complete one; a guide being written
// stays invisible until it is completed in one short transaction, and the guides it replaces
// are then deleted a piece at a time, so no transaction holds the writer for long.

namespace kavo::guide {

using db::Connection;

// What the guide knows of a server, as read at once.
struct GuideState {
    std::optional<qint64> guideID;
    // When the visible guide was completed, in seconds since 1970.
    std::optional<double> completedAt;
    // The lower-cased guide channel ids the visible guide has programmes for.
    QSet<QString> channelsWithProgrammes;
    // The server's live channels with their guide ids lower-cased, in stream id order.
    QList<GuideChannel> channels;
    std::optional<PanelClock> clock;
};

GuideState readGuideState(Connection& db, const QString& serverID);

// Replace the server's channel list and clock as a refresh read them; nothing happens for a
// server without a row.
void writeGuideChannels(Connection& db, const QString& serverID,
                        const QList<GuideChannel>& channels);
void writePanelClock(Connection& db, const QString& serverID, const PanelClock& clock, double now);

// A new, invisible guide of the server: its id, or nothing for a server without a row.
std::optional<qint64> beginGuide(Connection& db, const QString& serverID, double now);
// Adds programmes to a guide being written; a programme that repeats a channel and start
// keeps the first. How many were added.
qint64 insertProgrammes(Connection& db, const QList<db::DBGuideProgramme>& rows);
// Makes the guide the server's visible one.
void completeGuide(Connection& db, qint64 guideID, double now);

// Deletes up to `limit` programmes of the server's guides that are neither visible nor being
// written (a guide being written counts as abandoned once it started before
// `abandonedBefore`), and the guides left empty. How many rows went: 0 once all is clean.
qint64 pruneGuides(Connection& db, const QString& serverID, double abandonedBefore, int limit);
// The same for one guide, visible or not.
qint64 deleteGuide(Connection& db, qint64 guideID, int limit);

// The programmes of the guide's channels that end after `from` and start before `to`,
// by channel, each list in start order; titles only, without descriptions.
QHash<QString, QList<Programme>> readWindow(Connection& db, qint64 guideID,
                                            const QList<QString>& channels, qint64 from, qint64 to);
// One channel's programmes that end after `from` and start before `to`, in start order.
QList<Programme> readProgrammes(Connection& db, qint64 guideID, const QString& channel, qint64 from,
                                qint64 to);
// The start of the channel's first and last programmes.
std::optional<std::pair<qint64, qint64>> readSpan(Connection& db, qint64 guideID,
                                                  const QString& channel);

// Guide channel ids are compared without case.
QString channelKey(QStringView epgChannelID);

} // namespace kavo::guide
