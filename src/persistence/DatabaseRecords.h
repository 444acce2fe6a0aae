#pragma once

#include "model/RecordFields.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

// One record type per table. Each names its table, its columns and the columns of its primary
// key, and hands its fields, in the order of its columns, to one call of a visitor: the same
// list binds a record to a statement and reads it from a row. The catalogue's tables take
// their columns from the records' descriptions.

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
    static constexpr std::array<const char*, 1> primaryKey{"id"};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.id, r.name, r.host, r.username, r.password, r.isBuiltIn, r.isManaged, r.sortIndex,
          r.createdAt);
    }
    friend bool operator==(const DBServer&, const DBServer&) = default;
};

// A table whose rows hold a catalogue record: the record's stored fields, whose columns its
// description names, then the columns that place the record (`Place`: its `columns` and a
// `fields` visitor like a record type's).
template <typename Item, typename Place>
struct ItemRow {
    Item item;
    Place place;

    static constexpr auto columns = [] {
        constexpr auto& own = fields::storedColumns<Item>;
        std::array<const char*, own.size() + Place::columns.size()> all{};
        std::copy(own.begin(), own.end(), all.begin());
        std::copy(Place::columns.begin(), Place::columns.end(), all.begin() + own.size());
        return all;
    }();
    template <typename Row, typename Visit>
    static void fields(Row& r, Visit&& v) {
        fields::visitStored(r.item, [&](auto&... itemFields) {
            Place::fields(r.place, [&](auto&... placeFields) { v(itemFields..., placeFields...); });
        });
    }
};

// A list's item: its server and its position in the list.
struct ListPlace {
    QString serverID;
    qint64 sortIndex = 0;

    static constexpr std::array<const char*, 2> columns{"serverID", "sortIndex"};
    template <typename Place, typename Visit>
    static void fields(Place& p, Visit&& v) {
        v(p.serverID, p.sortIndex);
    }
};

struct CategoryPlace {
    QString serverID;
    QString kind; // the raw text of the content kind whose list holds the category
    qint64 sortIndex = 0;

    static constexpr std::array<const char*, 3> columns{"serverID", "kind", "sortIndex"};
    template <typename Place, typename Visit>
    static void fields(Place& p, Visit&& v) {
        v(p.serverID, p.kind, p.sortIndex);
    }
};

struct AccountPlace {
    QString serverID;
    QDateTime fetchedAt;

    static constexpr std::array<const char*, 2> columns{"serverID", "fetchedAt"};
    template <typename Place, typename Visit>
    static void fields(Place& p, Visit&& v) {
        v(p.serverID, p.fetchedAt);
    }
};

struct DBAccount : ItemRow<AccountInfo, AccountPlace> {
    static constexpr const char* table = "account";
    static constexpr std::array<const char*, 1> primaryKey{"serverID"};
};

struct DBCategory : ItemRow<Category, CategoryPlace> {
    static constexpr const char* table = "category";
    static constexpr std::array<const char*, 3> primaryKey{"id", "serverID", "kind"};
};

struct DBLiveChannel : ItemRow<LiveChannel, ListPlace> {
    static constexpr const char* table = "liveChannel";
    static constexpr std::array<const char*, 2> primaryKey{"streamID", "serverID"};
};

struct DBMovie : ItemRow<Movie, ListPlace> {
    static constexpr const char* table = "movie";
    static constexpr std::array<const char*, 2> primaryKey{"streamID", "serverID"};
};

struct DBSeries : ItemRow<Series, ListPlace> {
    static constexpr const char* table = "series";
    static constexpr std::array<const char*, 2> primaryKey{"seriesID", "serverID"};
};

struct DBFavorite {
    QString kind;
    qint64 contentID = 0;
    QDateTime createdAt;

    static constexpr const char* table = "favorite";
    static constexpr std::array<const char*, 3> columns{"kind", "contentID", "createdAt"};
    static constexpr std::array<const char*, 2> primaryKey{"kind", "contentID"};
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
    static constexpr std::array<const char*, 1> primaryKey{"id"};
    template <typename Record, typename Visit>
    static void fields(Record& r, Visit&& v) {
        v(r.id, r.kind, r.contentID, r.watchCount, r.lastWatchedAt, r.resumeFraction);
    }
    friend bool operator==(const DBWatchEntry&, const DBWatchEntry&) = default;
};

} // namespace kavo::db
