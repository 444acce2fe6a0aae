#include "RecordListModel.h"

namespace kavo {
namespace {

template <typename V>
QVariant variant(const std::optional<V>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
template <typename V>
QVariant variant(const V& value) {
    return QVariant::fromValue(value);
}

} // namespace

// One role per field, named as the field.
#define KAVO_ROLE(Type, field)                                                                     \
    RecordRole<Type> {                                                                             \
#field, [](const Type& record) { return variant(record.field); }                           \
    }

template <>
std::vector<RecordRole<Category>> recordRoles<Category>() {
    return {KAVO_ROLE(Category, id), KAVO_ROLE(Category, name)};
}

template <>
std::vector<RecordRole<LiveChannel>> recordRoles<LiveChannel>() {
    return {KAVO_ROLE(LiveChannel, id),           KAVO_ROLE(LiveChannel, num),
            KAVO_ROLE(LiveChannel, name),         KAVO_ROLE(LiveChannel, searchKey),
            KAVO_ROLE(LiveChannel, icon),         KAVO_ROLE(LiveChannel, categoryID),
            KAVO_ROLE(LiveChannel, epgChannelID), KAVO_ROLE(LiveChannel, addedTimestamp),
            KAVO_ROLE(LiveChannel, hasArchive)};
}

template <>
std::vector<RecordRole<Movie>> recordRoles<Movie>() {
    return {KAVO_ROLE(Movie, id),
            KAVO_ROLE(Movie, name),
            KAVO_ROLE(Movie, searchKey),
            KAVO_ROLE(Movie, icon),
            KAVO_ROLE(Movie, categoryID),
            KAVO_ROLE(Movie, rating),
            KAVO_ROLE(Movie, rating5),
            KAVO_ROLE(Movie, plot),
            KAVO_ROLE(Movie, genre),
            KAVO_ROLE(Movie, cast),
            KAVO_ROLE(Movie, director),
            KAVO_ROLE(Movie, releaseDate),
            KAVO_ROLE(Movie, containerExtension),
            KAVO_ROLE(Movie, youtubeTrailer),
            KAVO_ROLE(Movie, durationMinutes),
            KAVO_ROLE(Movie, addedTimestamp)};
}

template <>
std::vector<RecordRole<Series>> recordRoles<Series>() {
    return {KAVO_ROLE(Series, id),           KAVO_ROLE(Series, name),
            KAVO_ROLE(Series, searchKey),    KAVO_ROLE(Series, cover),
            KAVO_ROLE(Series, categoryID),   KAVO_ROLE(Series, plot),
            KAVO_ROLE(Series, genre),        KAVO_ROLE(Series, cast),
            KAVO_ROLE(Series, director),     KAVO_ROLE(Series, rating),
            KAVO_ROLE(Series, rating5),      KAVO_ROLE(Series, releaseDate),
            KAVO_ROLE(Series, lastModified), KAVO_ROLE(Series, youtubeTrailer)};
}

#undef KAVO_ROLE

} // namespace kavo
