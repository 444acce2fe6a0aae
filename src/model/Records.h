#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// The catalogue records as the panel describes them. Plain values: equality is memberwise.
// Text fields decoded leniently are never empty: an empty panel value reads as absent.

namespace kavo {

struct Category {
    QString id;
    QString name;

    friend bool operator==(const Category&, const Category&) = default;
};

struct LiveChannel {
    qint64 id = 0;
    qint64 num = 0;
    QString name;
    QString searchKey;
    std::optional<QString> icon;
    std::optional<QString> categoryID;
    std::optional<QString> epgChannelID;
    std::optional<double> addedTimestamp;
    bool hasArchive = false;

    friend bool operator==(const LiveChannel&, const LiveChannel&) = default;
};

struct Movie {
    qint64 id = 0;
    QString name;
    QString searchKey;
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
    // The panel's own text (a JSON number 95 becomes "95"); never converted to a number.
    std::optional<QString> durationMinutes;
    std::optional<double> addedTimestamp;

    friend bool operator==(const Movie&, const Movie&) = default;
};

struct Series {
    qint64 id = 0;
    QString name;
    QString searchKey;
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

    friend bool operator==(const Series&, const Series&) = default;
};

struct Episode {
    // The panel's stream identifier of the episode file; it names the file in the stream address.
    QString id;
    qint64 episodeNum = 0;
    QString title;
    std::optional<QString> containerExtension;
    std::optional<qint64> durationSeconds;
    std::optional<QString> image;

    friend bool operator==(const Episode&, const Episode&) = default;
};

struct SeasonGroup {
    qint64 season = 0;
    QList<Episode> episodes;

    friend bool operator==(const SeasonGroup&, const SeasonGroup&) = default;
};

struct SeriesDetail {
    // Ascending by season.
    QList<SeasonGroup> episodesBySeason;

    friend bool operator==(const SeriesDetail&, const SeriesDetail&) = default;
};

struct AccountInfo {
    Q_GADGET
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString status MEMBER status)
    // The expiry as a date, or null when the panel gives none.
    Q_PROPERTY(QVariant expiryDate READ expiryDateValue)
    Q_PROPERTY(bool isTrial MEMBER isTrial)
    Q_PROPERTY(qint64 activeConnections MEMBER activeConnections)
    Q_PROPERTY(qint64 maxConnections MEMBER maxConnections)
    Q_PROPERTY(QVariant message READ messageValue)

public:
    QString username;
    QString status;
    std::optional<QDateTime> expiryDate;
    bool isTrial = false;
    qint64 activeConnections = 0;
    qint64 maxConnections = 0;
    std::optional<QString> message;

    QVariant expiryDateValue() const { return expiryDate ? QVariant(*expiryDate) : QVariant(); }
    QVariant messageValue() const { return message ? QVariant(*message) : QVariant(); }

    friend bool operator==(const AccountInfo&, const AccountInfo&) = default;
};

struct LoginResponse {
    AccountInfo userInfo;
};

} // namespace kavo

// Moving a record in memory is safe (Qt's strings are), so lists grow by reallocation.
Q_DECLARE_TYPEINFO(kavo::Category, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(kavo::LiveChannel, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(kavo::Movie, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(kavo::Series, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(kavo::Episode, Q_RELOCATABLE_TYPE);

namespace kavo {

size_t qHash(const Category& value, size_t seed = 0);
size_t qHash(const LiveChannel& value, size_t seed = 0);
size_t qHash(const Movie& value, size_t seed = 0);
size_t qHash(const Series& value, size_t seed = 0);
size_t qHash(const Episode& value, size_t seed = 0);

} // namespace kavo
