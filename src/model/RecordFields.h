#pragma once

#include "Records.h"
#include "SearchKey.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

// Each catalogue record's fields, described once: how the panel's answer is read into the field,
// where the catalogue cache stores it, and the name under which lists show it (its list-model
// role) and kavo-cli writes it (its JSON key), which is the field's own name. The decoder, the
// cache's rows, the list models, kavo-cli's output and the records' hashes are all derived from
// these descriptions at compile time, so a new field is one line here (beside its member in
// Records.h) and, when it is stored, one migration adding its column.

namespace kavo::fields {

// The lenient reader a field goes through, and what it gives when the value cannot be read.
enum class Reader {
    text,             // lenient text; a required text takes the field's fallback
    sharedText,       // lenient text; equal texts across one list share one string
    textOrRandomUuid, // lenient text; a new random UUID in upper-case text form when absent
    integer,          // lenient integer; 0 when required
    number,           // lenient number
    flag,             // lenient flag
    seconds,          // lenient number, as seconds since 1970-01-01 00:00 UTC
    searchKey,        // not read: the record's lower-cased name
};

template <typename Record, typename Value>
struct Field {
    // The field's name, its list-model role and its key in kavo-cli's JSON.
    const char* name;
    Value Record::*member;
    Reader reader;
    // The panel's keys; the first one that reads gives the value. None for a derived field.
    std::array<std::string_view, 2> keys{};
    // The catalogue cache's column; none when the field is not stored.
    const char* column = nullptr;
    // What a required text reads as when the panel gives none.
    std::u16string_view fallback{};
    // The nested object of the panel's record that holds the keys; none for the record itself.
    std::string_view within{};

    constexpr Field orElse(std::u16string_view text) const {
        Field field = *this;
        field.fallback = text;
        return field;
    }
    constexpr Field orKey(std::string_view key) const {
        Field field = *this;
        field.keys[1] = key;
        return field;
    }
    constexpr Field inside(std::string_view object) const {
        Field field = *this;
        field.within = object;
        return field;
    }
    constexpr size_t keyCount() const { return keys[0].empty() ? 0 : keys[1].empty() ? 1 : 2; }
};

// A field read from one panel key and stored in `column` (none: not stored).
template <typename Record, typename Value>
constexpr Field<Record, Value> field(const char* name, Value Record::*member, Reader reader,
                                     std::string_view key, const char* column = nullptr) {
    return {name, member, reader, {key, {}}, column};
}

// A field computed from the record's other fields, neither read nor stored.
template <typename Record, typename Value>
constexpr Field<Record, Value> derived(const char* name, Value Record::*member, Reader reader) {
    return {name, member, reader};
}

inline constexpr std::u16string_view emDash = u"\u2014";

// `fields`: a tuple of Field, in declaration order.
template <typename Record>
struct Description;

// clang-format off
template <>
struct Description<Category> {
    static constexpr auto fields = std::tuple{
        field("id",   &Category::id,   Reader::textOrRandomUuid, "category_id",   "id"),
        field("name", &Category::name, Reader::text,             "category_name", "name").orElse(emDash),
    };
};

template <>
struct Description<LiveChannel> {
    static constexpr auto fields = std::tuple{
        field("id",             &LiveChannel::id,             Reader::integer,    "stream_id",      "streamID"),
        field("num",            &LiveChannel::num,            Reader::integer,    "num",            "num"),
        field("name",           &LiveChannel::name,           Reader::text,       "name",           "name").orElse(emDash),
        derived("searchKey",    &LiveChannel::searchKey,      Reader::searchKey),
        field("icon",           &LiveChannel::icon,           Reader::text,       "stream_icon",    "icon"),
        field("categoryID",     &LiveChannel::categoryID,     Reader::sharedText, "category_id",    "categoryID"),
        field("epgChannelID",   &LiveChannel::epgChannelID,   Reader::text,       "epg_channel_id", "epgChannelID"),
        field("addedTimestamp", &LiveChannel::addedTimestamp, Reader::number,     "added",          "addedTimestamp"),
        field("hasArchive",     &LiveChannel::hasArchive,     Reader::flag,       "tv_archive",     "hasArchive"),
    };
};

template <>
struct Description<Movie> {
    static constexpr auto fields = std::tuple{
        field("id",                 &Movie::id,                 Reader::integer,    "stream_id",           "streamID"),
        field("name",               &Movie::name,               Reader::text,       "name",                "name").orElse(emDash),
        derived("searchKey",        &Movie::searchKey,          Reader::searchKey),
        field("icon",               &Movie::icon,               Reader::text,       "stream_icon",         "icon"),
        field("categoryID",         &Movie::categoryID,         Reader::sharedText, "category_id",         "categoryID"),
        field("rating",             &Movie::rating,             Reader::number,     "rating",              "rating"),
        field("rating5",            &Movie::rating5,            Reader::number,     "rating_5based",       "rating5"),
        field("plot",               &Movie::plot,               Reader::text,       "plot",                "plot"),
        field("genre",              &Movie::genre,              Reader::sharedText, "genre",               "genre"),
        field("cast",               &Movie::cast,               Reader::text,       "cast",                "cast"),
        field("director",           &Movie::director,           Reader::sharedText, "director",            "director"),
        field("releaseDate",        &Movie::releaseDate,        Reader::text,       "release_date",        "releaseDate"),
        field("containerExtension", &Movie::containerExtension, Reader::sharedText, "container_extension", "containerExtension"),
        field("youtubeTrailer",     &Movie::youtubeTrailer,     Reader::text,       "youtube_trailer",     "youtubeTrailer"),
        field("durationMinutes",    &Movie::durationMinutes,    Reader::sharedText, "episode_run_time",    "durationMinutes"),
        field("addedTimestamp",     &Movie::addedTimestamp,     Reader::number,     "added",               "addedTimestamp"),
    };
};

template <>
struct Description<Series> {
    static constexpr auto fields = std::tuple{
        field("id",             &Series::id,             Reader::integer,    "series_id",       "seriesID"),
        field("name",           &Series::name,           Reader::text,       "name",            "name").orElse(emDash),
        derived("searchKey",    &Series::searchKey,      Reader::searchKey),
        field("cover",          &Series::cover,          Reader::text,       "cover",           "cover"),
        field("categoryID",     &Series::categoryID,     Reader::sharedText, "category_id",     "categoryID"),
        field("plot",           &Series::plot,           Reader::text,       "plot",            "plot"),
        field("genre",          &Series::genre,          Reader::sharedText, "genre",           "genre"),
        field("cast",           &Series::cast,           Reader::text,       "cast",            "cast"),
        field("director",       &Series::director,       Reader::sharedText, "director",        "director"),
        field("rating",         &Series::rating,         Reader::number,     "rating",          "rating"),
        field("rating5",        &Series::rating5,        Reader::number,     "rating_5based",   "rating5"),
        field("releaseDate",    &Series::releaseDate,    Reader::text,       "release_date",    "releaseDate"),
        field("lastModified",   &Series::lastModified,   Reader::number,     "last_modified",   "lastModified"),
        field("youtubeTrailer", &Series::youtubeTrailer, Reader::text,       "youtube_trailer", "youtubeTrailer"),
    };
};

// Not cached. "info" is a nested object; the image is its "movie_image", else its "cover_big".
template <>
struct Description<Episode> {
    static constexpr auto fields = std::tuple{
        field("id",                 &Episode::id,                 Reader::textOrRandomUuid, "id"),
        field("episodeNum",         &Episode::episodeNum,         Reader::integer,          "episode_num"),
        field("title",              &Episode::title,              Reader::text,             "title").orElse(u"Episode"),
        field("containerExtension", &Episode::containerExtension, Reader::text,             "container_extension"),
        field("durationSeconds",    &Episode::durationSeconds,    Reader::integer,          "duration_secs").inside("info"),
        field("image",              &Episode::image,              Reader::text,             "movie_image").orKey("cover_big").inside("info"),
    };
};

// One row per server in the cache; the panel's "user_info" object.
template <>
struct Description<AccountInfo> {
    static constexpr auto fields = std::tuple{
        field("username",          &AccountInfo::username,          Reader::text,    "username",        "username").orElse(emDash),
        field("status",            &AccountInfo::status,            Reader::text,    "status",          "status").orElse(u"Unknown"),
        field("expiryDate",        &AccountInfo::expiryDate,        Reader::seconds, "exp_date",        "expiryDate"),
        field("isTrial",           &AccountInfo::isTrial,           Reader::flag,    "is_trial",        "isTrial"),
        field("activeConnections", &AccountInfo::activeConnections, Reader::integer, "active_cons",     "activeConnections"),
        field("maxConnections",    &AccountInfo::maxConnections,    Reader::integer, "max_connections", "maxConnections"),
        field("message",           &AccountInfo::message,           Reader::text,    "message",         "message"),
    };
};
// clang-format on

template <typename Record>
inline constexpr size_t fieldCount = std::tuple_size_v<decltype(Description<Record>::fields)>;

template <typename Record, size_t I>
inline constexpr const auto& fieldAt = std::get<I>(Description<Record>::fields);

// Calls `visit(field)` for each field, in order.
template <typename Record, typename Visit>
constexpr void forEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, Description<Record>::fields);
}

// Calls `visit(std::integral_constant<size_t, I>)` for each field, in order, for work that
// needs the field as a constant (fieldAt<Record, I>).
template <typename Record, typename Visit>
constexpr void forEachFieldIndex(Visit&& visit) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        (visit(std::integral_constant<size_t, I>{}), ...);
    }
    (std::make_index_sequence<fieldCount<Record>>{});
}

// --- Stored fields ---------------------------------------------------------------------------

template <typename Record>
constexpr size_t storedCount() {
    size_t count = 0;
    forEachField<Record>([&](const auto& field) { count += field.column ? 1 : 0; });
    return count;
}

// The positions of the stored fields, in order.
template <typename Record>
inline constexpr auto storedFields = [] {
    std::array<size_t, storedCount<Record>()> positions{};
    size_t next = 0;
    size_t position = 0;
    forEachField<Record>([&](const auto& field) {
        if (field.column)
            positions[next++] = position;
        ++position;
    });
    return positions;
}();

// The columns of the stored fields, in order.
template <typename Record>
inline constexpr auto storedColumns = [] {
    std::array<const char*, storedCount<Record>()> columns{};
    size_t next = 0;
    forEachField<Record>([&](const auto& field) {
        if (field.column)
            columns[next++] = field.column;
    });
    return columns;
}();

// Calls `visit` once with every stored field of `record`, in order.
template <typename Record, typename Visit>
void visitStored(Record& record, Visit&& visit) {
    using Plain = std::remove_const_t<Record>;
    [&]<size_t... I>(std::index_sequence<I...>) {
        visit(record.*(fieldAt<Plain, storedFields<Plain>[I]>.member)...);
    }
    (std::make_index_sequence<storedFields<Plain>.size()>{});
}

// Fills the fields computed from the others (the search key from the name).
// Only a record with a name has one; asking first keeps the loop from naming `name` where
// there is none, which some compilers check even in a branch that is never taken.
template <typename Record>
void deriveFields(Record& record) {
    if constexpr (requires { record.name; }) {
        forEachFieldIndex<Record>([&](auto index) {
            constexpr const auto& field = fieldAt<Record, index>;
            if constexpr (field.reader == Reader::searchKey)
                record.*field.member = searchKey(record.name);
        });
    }
}

// --- Completeness ----------------------------------------------------------------------------

namespace detail {

// Converts to any field type; counts the members an aggregate can be initialised with.
struct AnyField {
    template <typename T>
    operator T() const;
};

template <typename Record, size_t... I>
constexpr bool initialisableWith(std::index_sequence<I...>) {
    return requires {
        Record{(void(I), AnyField{})...};
    };
}

template <typename Record, size_t N = 0>
constexpr size_t memberCount() {
    if constexpr (initialisableWith<Record>(std::make_index_sequence<N + 1>{}))
        return memberCount<Record, N + 1>();
    else
        return N;
}

} // namespace detail

// Every member of a described record is in its description.
template <typename Record>
inline constexpr bool describesEveryMember = detail::memberCount<Record>() == fieldCount<Record>;

static_assert(describesEveryMember<Category>,
              "every member of Category needs its line in the description");
static_assert(describesEveryMember<LiveChannel>,
              "every member of LiveChannel needs its line in the description");
static_assert(describesEveryMember<Movie>,
              "every member of Movie needs its line in the description");
static_assert(describesEveryMember<Series>,
              "every member of Series needs its line in the description");
static_assert(describesEveryMember<Episode>,
              "every member of Episode needs its line in the description");
static_assert(describesEveryMember<AccountInfo>,
              "every member of AccountInfo needs its line in the description");

} // namespace kavo::fields
