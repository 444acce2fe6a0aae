#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

// One record type per table, its fields in column order. Each names its table, its columns
// and the columns of its primary key, and hands its fields, in column order, to one call of a
// visitor: the same list binds a record to a statement and reads it from a row.

namespace kavo::db {

struct DBServer {
    QString id;
    QString name;
    QString host;
    QString username;
    QString password;
    bool isBuiltIn = false;
    bool isManaged = false;
    qint64 sortIndex = 0;
    QDateTime createdAt;

    static constexpr const char* table = "server";
    static constexpr std::array<const char*, 9> columns{"id",        "name",      "host",
                                                        "username",  "password",  "isBuiltIn",
                                                        "isManaged", "sortIndex", "createdAt"};
    static constexpr std::array<int, 1> primaryKey{0};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.id, r.name, r.host, r.username, r.password, r.isBuiltIn, r.isManaged, r.sortIndex,
          r.createdAt);
    }
    friend bool operator==(const DBServer&, const DBServer&) = default;
};

struct DBAccount {
    QString serverID;
    QString username;
    QString status;
    std::optional<QDateTime> expiryDate;
    bool isTrial = false;
    qint64 activeConnections = 0;
    qint64 maxConnections = 0;
    std::optional<QString> message;
    QDateTime fetchedAt;

    static constexpr const char* table = "account";
    static constexpr std::array<const char*, 9> columns{
        "serverID",          "username",       "status",  "expiryDate", "isTrial",
        "activeConnections", "maxConnections", "message", "fetchedAt"};
    static constexpr std::array<int, 1> primaryKey{0};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.serverID, r.username, r.status, r.expiryDate, r.isTrial, r.activeConnections,
          r.maxConnections, r.message, r.fetchedAt);
    }
};

struct DBCategory {
    QString id;
    QString serverID;
    QString kind;
    QString name;
    qint64 sortIndex = 0;

    static constexpr const char* table = "category";
    static constexpr std::array<const char*, 5> columns{"id", "serverID", "kind", "name",
                                                        "sortIndex"};
    static constexpr std::array<int, 3> primaryKey{0, 1, 2};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.id, r.serverID, r.kind, r.name, r.sortIndex);
    }
};

struct DBLiveChannel {
    qint64 streamID = 0;
    QString serverID;
    qint64 num = 0;
    QString name;
    std::optional<QString> icon;
    std::optional<QString> categoryID;
    std::optional<QString> epgChannelID;
    std::optional<double> addedTimestamp;
    bool hasArchive = false;
    qint64 sortIndex = 0;

    static constexpr const char* table = "liveChannel";
    static constexpr std::array<const char*, 10> columns{
        "streamID",     "serverID",       "num",        "name",     "icon", "categoryID",
        "epgChannelID", "addedTimestamp", "hasArchive", "sortIndex"};
    static constexpr std::array<int, 2> primaryKey{0, 1};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.streamID, r.serverID, r.num, r.name, r.icon, r.categoryID, r.epgChannelID,
          r.addedTimestamp, r.hasArchive, r.sortIndex);
    }
};

struct DBMovie {
    qint64 streamID = 0;
    QString serverID;
    QString name;
    std::optional<QString> icon;
    std::optional<QString> categoryID;
    std::optional<double> rating;
    std::optional<double> rating5;
    std::optional<QString> plot;
    std::optional<QString> genre;
    std::optional<QString> cast;
    std::optional<QString> director;
    std::optional<QString> releaseDate;
    std::optional<QString> containerExtension;
    std::optional<QString> youtubeTrailer;
    std::optional<QString> durationMinutes;
    std::optional<double> addedTimestamp;
    qint64 sortIndex = 0;

    static constexpr const char* table = "movie";
    static constexpr std::array<const char*, 17> columns{"streamID",
                                                         "serverID",
                                                         "name",
                                                         "icon",
                                                         "categoryID",
                                                         "rating",
                                                         "rating5",
                                                         "plot",
                                                         "genre",
                                                         "cast",
                                                         "director",
                                                         "releaseDate",
                                                         "containerExtension",
                                                         "youtubeTrailer",
                                                         "durationMinutes",
                                                         "addedTimestamp",
                                                         "sortIndex"};
    static constexpr std::array<int, 2> primaryKey{0, 1};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.streamID, r.serverID, r.name, r.icon, r.categoryID, r.rating, r.rating5, r.plot,
          r.genre, r.cast, r.director, r.releaseDate, r.containerExtension, r.youtubeTrailer,
          r.durationMinutes, r.addedTimestamp, r.sortIndex);
    }
};

struct DBSeries {
    qint64 seriesID = 0;
    QString serverID;
    QString name;
    std::optional<QString> cover;
    std::optional<QString> categoryID;
    std::optional<QString> plot;
    std::optional<QString> genre;
    std::optional<QString> cast;
    std::optional<QString> director;
    std::optional<double> rating;
    std::optional<double> rating5;
    std::optional<QString> releaseDate;
    std::optional<double> lastModified;
    std::optional<QString> youtubeTrailer;
    qint64 sortIndex = 0;

    static constexpr const char* table = "series";
    static constexpr std::array<const char*, 15> columns{
        "seriesID", "serverID",    "name",         "cover",          "categoryID",
        "plot",     "genre",       "cast",         "director",       "rating",
        "rating5",  "releaseDate", "lastModified", "youtubeTrailer", "sortIndex"};
    static constexpr std::array<int, 2> primaryKey{0, 1};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.seriesID, r.serverID, r.name, r.cover, r.categoryID, r.plot, r.genre, r.cast,
          r.director, r.rating, r.rating5, r.releaseDate, r.lastModified, r.youtubeTrailer,
          r.sortIndex);
    }
};

struct DBFavorite {
    QString kind;
    qint64 contentID = 0;
    QDateTime createdAt;

    static constexpr const char* table = "favorite";
    static constexpr std::array<const char*, 3> columns{"kind", "contentID", "createdAt"};
    static constexpr std::array<int, 2> primaryKey{0, 1};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.kind, r.contentID, r.createdAt);
    }
};

struct DBWatchEntry {
    QString id;
    QString kind;
    qint64 contentID = 0;
    qint64 watchCount = 0;
    double lastWatchedAt = 0;
    double resumeFraction = 0;

    static constexpr const char* table = "watchEntry";
    static constexpr std::array<const char*, 6> columns{
        "id", "kind", "contentID", "watchCount", "lastWatchedAt", "resumeFraction"};
    static constexpr std::array<int, 1> primaryKey{0};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.id, r.kind, r.contentID, r.watchCount, r.lastWatchedAt, r.resumeFraction);
    }
    friend bool operator==(const DBWatchEntry&, const DBWatchEntry&) = default;
};

} // namespace kavo::db
