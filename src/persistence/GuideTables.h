/*
 * Each struct pairs a row's members with its table name, column names and primary key, and
 * fields() hands all members to one visitor call in the same order as columns, so generic record
 * code can bind and read any of these rows. The optional members stand for the nullable columns of
 * the matching table.
 */
#pragma once

#include <QString>
#include <array>
#include <optional>

// The record types of the programme guide's tables, in the form the record operations of
// RecordQueries.h take. Times are seconds since 1970-01-01 UTC.

namespace kavo::db {

struct DBGuide {
    qint64 id = 0;
    QString serverID;
    // Seconds as a double, the same unit as completedAt and the other tables' fetchedAt.
    double startedAt = 0;
    // Absent while the guide is being written.
    std::optional<double> completedAt;

    static constexpr const char* table = "guide";
    // Names are listed in the same order as fields() passes the members.
    static constexpr std::array<const char*, 4> columns{"id", "serverID", "startedAt",
                                                        "completedAt"};
    static constexpr std::array<const char*, 1> primaryKey{"id"};
    // Record is a template parameter, so one fields() serves both const and non-const records and
    // the visitor gets references to the actual members.
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.id, r.serverID, r.startedAt, r.completedAt);
    }
    // The defaulted comparison checks every member, including whether each optional is set.
    friend bool operator==(const DBGuide&, const DBGuide&) = default;
};

struct DBGuideProgramme {
    qint64 guideID = 0;
    // The guide's channel id, lower-cased.
    QString epgChannelID;
    qint64 start = 0;
    qint64 stop = 0;
    QString title;
    std::optional<QString> description;

    static constexpr const char* table = "guideProgramme";
    static constexpr std::array<const char*, 6> columns{"guideID", "epgChannelID", "start",
                                                        "stop",    "title",        "description"};
    // Matches the table's key, so one guide holds at most one programme per channel per start
    // time.
    static constexpr std::array<const char*, 3> primaryKey{"guideID", "epgChannelID", "start"};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.guideID, r.epgChannelID, r.start, r.stop, r.title, r.description);
    }
    friend bool operator==(const DBGuideProgramme&, const DBGuideProgramme&) = default;
};

struct DBGuideChannel {
    QString serverID;
    qint64 streamID = 0;
    // Lower-cased, as the programmes name it.
    std::optional<QString> epgChannelID;
    bool hasArchive = false;
    // Both defaults match the column defaults of 0 in the guideChannel table.
    qint64 archiveDays = 0;

    static constexpr const char* table = "guideChannel";
    static constexpr std::array<const char*, 5> columns{"serverID", "streamID", "epgChannelID",
                                                        "hasArchive", "archiveDays"};
    // Key order is streamID then serverID, as in the table's PRIMARY KEY declaration.
    static constexpr std::array<const char*, 2> primaryKey{"streamID", "serverID"};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.serverID, r.streamID, r.epgChannelID, r.hasArchive, r.archiveDays);
    }
    friend bool operator==(const DBGuideChannel&, const DBGuideChannel&) = default;
};

struct DBPanelClock {
    QString serverID;
    // These three are optional because their columns allow NULL; outputFormats is a plain QString
    // because its column is NOT NULL with an empty default.
    std::optional<QString> timeZone;
    std::optional<QString> timeNow;
    std::optional<qint64> timestampNow;
    // The account's output formats, comma-separated.
    QString outputFormats;
    double fetchedAt = 0;

    static constexpr const char* table = "panelClock";
    static constexpr std::array<const char*, 6> columns{
        "serverID", "timeZone", "timeNow", "timestampNow", "outputFormats", "fetchedAt"};
    static constexpr std::array<const char*, 1> primaryKey{"serverID"};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.serverID, r.timeZone, r.timeNow, r.timestampNow, r.outputFormats, r.fetchedAt);
    }
    friend bool operator==(const DBPanelClock&, const DBPanelClock&) = default;
};

} // namespace kavo::db
