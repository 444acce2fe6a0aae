#include "CatalogDecoding.h"

#include "JsonScalar.h"
#include "LenientReaders.h"
#include "SearchKey.h"
#include "Utf8Repair.h"

#include <QUuid>
#include <algorithm>
#include <array>
#include <cmath>
#include <simdjson.h>

namespace kavo {
namespace {

namespace dom = simdjson::dom;
using simdjson::error_code;

QString describe(error_code code) {
    return QString::fromUtf8(simdjson::error_message(code));
}

QString randomUuidText() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

const QString emDash = QStringLiteral("\u2014");

// The values of the keys a record reads, gathered in one pass over its object.
template <size_t N>
struct Slots {
    const std::array<std::string_view, N>& keys;
    std::array<JsonScalar, N> values{};
    std::array<dom::element, N> elements{};

    const JsonScalar& operator[](size_t index) const { return values[index]; }

    int indexOf(std::string_view key) const {
        for (size_t i = 0; i < N; ++i) {
            if (keys[i] == key)
                return int(i);
        }
        return -1;
    }
};

JsonScalar scalarOf(const dom::element& element) {
    switch (element.type()) {
    case dom::element_type::STRING:
        return JsonScalar::string(element.get_string().value_unsafe());
    case dom::element_type::INT64:
        return JsonScalar::integer(element.get_int64().value_unsafe());
    case dom::element_type::UINT64:
        return JsonScalar::unsignedInteger(element.get_uint64().value_unsafe());
    case dom::element_type::DOUBLE:
        return JsonScalar::number(element.get_double().value_unsafe());
    case dom::element_type::BOOL:
        return JsonScalar::boolean(element.get_bool().value_unsafe());
    case dom::element_type::NULL_VALUE:
        return JsonScalar::null();
    case dom::element_type::ARRAY:
    case dom::element_type::OBJECT:
        return JsonScalar::container();
    }
    return {};
}

// Reads the listed keys of one object in one pass; other keys are skipped.
template <size_t N>
void readSlots(const dom::object& object, Slots<N>& gathered) {
    for (const dom::key_value_pair field : object) {
        const int index = gathered.indexOf(field.key);
        if (index < 0)
            continue;
        gathered.values[size_t(index)] = scalarOf(field.value);
        gathered.elements[size_t(index)] = field.value;
    }
}

QString textOr(const JsonScalar& value, const QString& fallback) {
    return lenientString(value).value_or(fallback);
}

QString textOrRandomUuid(const JsonScalar& value) {
    auto text = lenientString(value);
    return text ? *std::move(text) : randomUuidText();
}

// --- Records -------------------------------------------------------------------------------
// The document is fully parsed and validated before these run, so reading a record cannot fail.

constexpr std::array<std::string_view, 2> categoryKeys{"category_id", "category_name"};

Category decodeCategory(const dom::object& object) {
    Slots<2> s{categoryKeys};
    readSlots(object, s);
    return {textOrRandomUuid(s[0]), textOr(s[1], emDash)};
}

constexpr std::array<std::string_view, 8> liveKeys{"stream_id",   "num",         "name",
                                                   "stream_icon", "category_id", "epg_channel_id",
                                                   "added",       "tv_archive"};

LiveChannel decodeLiveChannel(const dom::object& object) {
    Slots<8> s{liveKeys};
    readSlots(object, s);
    LiveChannel out;
    out.id = lenientInt(s[0]).value_or(0);
    out.num = lenientInt(s[1]).value_or(0);
    out.name = textOr(s[2], emDash);
    out.searchKey = searchKey(out.name);
    out.icon = lenientString(s[3]);
    out.categoryID = lenientString(s[4]);
    out.epgChannelID = lenientString(s[5]);
    out.addedTimestamp = lenientDouble(s[6]);
    out.hasArchive = lenientFlag(s[7]);
    return out;
}

constexpr std::array<std::string_view, 15> movieKeys{"stream_id",
                                                     "name",
                                                     "stream_icon",
                                                     "category_id",
                                                     "rating",
                                                     "rating_5based",
                                                     "plot",
                                                     "genre",
                                                     "cast",
                                                     "director",
                                                     "release_date",
                                                     "container_extension",
                                                     "youtube_trailer",
                                                     "episode_run_time",
                                                     "added"};

Movie decodeMovie(const dom::object& object) {
    Slots<15> s{movieKeys};
    readSlots(object, s);
    Movie out;
    out.id = lenientInt(s[0]).value_or(0);
    out.name = textOr(s[1], emDash);
    out.searchKey = searchKey(out.name);
    out.icon = lenientString(s[2]);
    out.categoryID = lenientString(s[3]);
    out.rating = lenientDouble(s[4]);
    out.rating5 = lenientDouble(s[5]);
    out.plot = lenientString(s[6]);
    out.genre = lenientString(s[7]);
    out.cast = lenientString(s[8]);
    out.director = lenientString(s[9]);
    out.releaseDate = lenientString(s[10]);
    out.containerExtension = lenientString(s[11]);
    out.youtubeTrailer = lenientString(s[12]);
    out.durationMinutes = lenientString(s[13]);
    out.addedTimestamp = lenientDouble(s[14]);
    return out;
}

constexpr std::array<std::string_view, 13> seriesKeys{
    "series_id",    "name",          "cover",          "category_id", "plot",
    "genre",        "cast",          "director",       "rating",      "rating_5based",
    "release_date", "last_modified", "youtube_trailer"};

Series decodeSeries(const dom::object& object) {
    Slots<13> s{seriesKeys};
    readSlots(object, s);
    Series out;
    out.id = lenientInt(s[0]).value_or(0);
    out.name = textOr(s[1], emDash);
    out.searchKey = searchKey(out.name);
    out.cover = lenientString(s[2]);
    out.categoryID = lenientString(s[3]);
    out.plot = lenientString(s[4]);
    out.genre = lenientString(s[5]);
    out.cast = lenientString(s[6]);
    out.director = lenientString(s[7]);
    out.rating = lenientDouble(s[8]);
    out.rating5 = lenientDouble(s[9]);
    out.releaseDate = lenientString(s[10]);
    out.lastModified = lenientDouble(s[11]);
    out.youtubeTrailer = lenientString(s[12]);
    return out;
}

constexpr std::array<std::string_view, 5> episodeKeys{"id", "episode_num", "title",
                                                      "container_extension", "info"};
constexpr std::array<std::string_view, 3> episodeInfoKeys{"duration_secs", "movie_image",
                                                          "cover_big"};

Episode decodeEpisode(const dom::object& object) {
    Slots<5> s{episodeKeys};
    readSlots(object, s);
    // "info" is optional; when it is not an object the episode has no duration and no image.
    Slots<3> info{episodeInfoKeys};
    if (s[4].type == JsonScalar::Type::container && s.elements[4].is_object())
        readSlots(s.elements[4].get_object().value_unsafe(), info);

    Episode out;
    out.id = textOrRandomUuid(s[0]);
    out.episodeNum = lenientInt(s[1]).value_or(0);
    out.title = textOr(s[2], QStringLiteral("Episode"));
    out.containerExtension = lenientString(s[3]);
    out.durationSeconds = lenientInt(info[0]);
    out.image = lenientString(info[1]);
    if (!out.image)
        out.image = lenientString(info[2]);
    return out;
}

constexpr std::array<std::string_view, 8> accountKeys{"username", "status",      "exp_date",
                                                      "is_trial", "active_cons", "max_connections",
                                                      "message",  "auth"};

std::optional<QDateTime> dateFromSeconds(std::optional<double> seconds) {
    // Beyond a few hundred thousand years the instant leaves the calendar's range.
    constexpr double limit = 8.0e12;
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > limit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*seconds * 1000.0)), Qt::UTC);
}

LoginAnswer decodeAccount(const dom::object& object) {
    Slots<8> s{accountKeys};
    readSlots(object, s);
    LoginAnswer out;
    AccountInfo& account = out.response.userInfo;
    account.username = textOr(s[0], emDash);
    account.status = textOr(s[1], QStringLiteral("Unknown"));
    account.expiryDate = dateFromSeconds(lenientDouble(s[2]));
    account.isTrial = lenientFlag(s[3]);
    account.activeConnections = lenientInt(s[4]).value_or(0);
    account.maxConnections = lenientInt(s[5]).value_or(0);
    account.message = lenientString(s[6]);
    out.credentialsRejected = lenientInt(s[7]) == 0;
    return out;
}

// --- Documents -----------------------------------------------------------------------------

// Parses the body in place (simdjson reads a few bytes past the end). A body rejected as
// ill-formed UTF-8 is repaired and parsed again, so valid bodies take no extra pass.
template <typename T, typename Read>
Decoded<T> decodeDocument(QByteArray json, Read&& read) {
    dom::parser parser;
    for (int attempt = 0;; ++attempt) {
        const qsizetype needed = json.size() + qsizetype(simdjson::SIMDJSON_PADDING);
        if (json.capacity() < needed)
            json.reserve(needed);
        dom::element root;
        const error_code error =
            parser.parse(json.constData(), size_t(json.size()), false).get(root);
        if (error == simdjson::UTF8_ERROR && attempt == 0) {
            json = repairUtf8(json);
            continue;
        }
        if (error)
            return failure(describe(error));
        return read(root);
    }
}

Decoded<dom::object> objectOf(const dom::element& element) {
    if (!element.is_object())
        return failure(describe(simdjson::INCORRECT_TYPE));
    return element.get_object().value_unsafe();
}

template <typename T, typename DecodeOne>
Decoded<QList<T>> decodeList(QByteArray json, DecodeOne decodeOne) {
    return decodeDocument<QList<T>>(std::move(json),
                                    [&](const dom::element& root) -> Decoded<QList<T>> {
                                        if (!root.is_array())
                                            return failure(describe(simdjson::INCORRECT_TYPE));
                                        const dom::array array = root.get_array().value_unsafe();
                                        QList<T> records;
                                        records.reserve(qsizetype(array.size()));
                                        for (const dom::element element : array) {
                                            const auto object = objectOf(element);
                                            if (!object)
                                                return failure(object.error());
                                            records.append(decodeOne(*object));
                                        }
                                        return records;
                                    });
}

// The "episodes" mapping of season keys to arrays of episode objects. Any other shape, or any
// episode that is not an object, gives no seasons at all.
QList<SeasonGroup> readSeasons(const dom::element& episodes) {
    if (!episodes.is_object())
        return {};
    const dom::object seasons = episodes.get_object().value_unsafe();
    QList<SeasonGroup> groups;
    for (const dom::key_value_pair season : seasons) {
        if (!season.value.is_array())
            return {};
        const dom::array items = season.value.get_array().value_unsafe();
        SeasonGroup group{parseStrictInteger(season.key).value_or(0), {}};
        group.episodes.reserve(qsizetype(items.size()));
        for (const dom::element item : items) {
            if (!item.is_object())
                return {};
            group.episodes.append(decodeEpisode(item.get_object().value_unsafe()));
        }
        groups.append(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const SeasonGroup& a, const SeasonGroup& b) {
        return a.season < b.season;
    });
    return groups;
}

} // namespace

qsizetype decodingPadding() {
    return qsizetype(simdjson::SIMDJSON_PADDING);
}

Decoded<LoginAnswer> decodeLoginAnswer(QByteArray json) {
    return decodeDocument<LoginAnswer>(
        std::move(json), [](const dom::element& root) -> Decoded<LoginAnswer> {
            const auto object = objectOf(root);
            if (!object)
                return failure(object.error());
            dom::element userInfo;
            if (const error_code error = object->at_key("user_info").get(userInfo))
                return failure(describe(error));
            const auto account = objectOf(userInfo);
            if (!account)
                return failure(account.error());
            return decodeAccount(*account);
        });
}

Decoded<QList<Category>> decodeCategories(QByteArray json) {
    return decodeList<Category>(std::move(json), decodeCategory);
}

Decoded<QList<LiveChannel>> decodeLiveChannels(QByteArray json) {
    return decodeList<LiveChannel>(std::move(json), decodeLiveChannel);
}

Decoded<QList<Movie>> decodeMovies(QByteArray json) {
    return decodeList<Movie>(std::move(json), decodeMovie);
}

Decoded<QList<Series>> decodeSeriesList(QByteArray json) {
    return decodeList<Series>(std::move(json), decodeSeries);
}

Decoded<SeriesDetail> decodeSeriesDetail(QByteArray json) {
    return decodeDocument<SeriesDetail>(std::move(json),
                                        [](const dom::element& root) -> Decoded<SeriesDetail> {
                                            const auto object = objectOf(root);
                                            if (!object)
                                                return failure(object.error());
                                            dom::element episodes;
                                            if (object->at_key("episodes").get(episodes))
                                                return SeriesDetail{};
                                            return SeriesDetail{readSeasons(episodes)};
                                        });
}

} // namespace kavo
