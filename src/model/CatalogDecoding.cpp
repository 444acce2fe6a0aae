#include "CatalogDecoding.h"

#include "JsonFields.h"
#include "LenientReaders.h"
#include "SearchKey.h"
#include "Utf8Repair.h"

#include <QUuid>
#include <algorithm>
#include <cmath>

namespace kavo {
namespace {

using json::Fields;
using json::KeyIndex;
namespace dom = simdjson::dom;
namespace ondemand = simdjson::ondemand;
using simdjson::error_code;

QString describe(error_code code) {
    return QString::fromUtf8(simdjson::error_message(code));
}

QString randomUuidText() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

const QString emDash = QStringLiteral("\u2014");

QString textOr(const JsonScalar& value, const QString& fallback) {
    return lenientString(value).value_or(fallback);
}

QString textOrRandomUuid(const JsonScalar& value) {
    auto text = lenientString(value);
    return text ? *std::move(text) : randomUuidText();
}

// Texts that repeat across a list (category ids, genres, extensions) share one string: a
// hit saves converting and allocating the field, and the list takes less memory. A small
// direct-mapped cache, so a list of unique texts costs a hash and a compare each.
class SharedTexts {
public:
    std::optional<QString> read(const JsonScalar& value) {
        if (value.type != JsonScalar::Type::string || value.text.empty())
            return lenientString(value);
        Entry& entry = m_entries[slotOf(value.text)];
        if (entry.key != value.text) {
            entry.key = value.text;
            entry.text = QString::fromUtf8(value.text.data(), qsizetype(value.text.size()));
        }
        return entry.text;
    }

private:
    static size_t slotOf(std::string_view text) {
        size_t hash = 14695981039346656037ull;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return hash % slotCount;
    }

    struct Entry {
        std::string_view key; // points into the document, which outlives the cache
        QString text;
    };
    static constexpr size_t slotCount = 1021;
    std::array<Entry, slotCount> m_entries;
};

// --- Records -------------------------------------------------------------------------------
// Each reader has the keys its record reads and fills a record in place from their values;
// reading a record cannot fail.

struct CategoryReader {
    static constexpr std::array<std::string_view, 2> keys{"category_id", "category_name"};

    static void read(const Fields<keys.size()>& s, SharedTexts&, Category& out) {
        out.id = textOrRandomUuid(s[0]);
        out.name = textOr(s[1], emDash);
    }
};

struct LiveChannelReader {
    static constexpr std::array<std::string_view, 8> keys{
        "stream_id",      "num",   "name",      "stream_icon", "category_id",
        "epg_channel_id", "added", "tv_archive"};

    static void read(const Fields<keys.size()>& s, SharedTexts& shared, LiveChannel& out) {
        out.id = lenientInt(s[0]).value_or(0);
        out.num = lenientInt(s[1]).value_or(0);
        out.name = textOr(s[2], emDash);
        out.searchKey = searchKey(out.name);
        out.icon = lenientString(s[3]);
        out.categoryID = shared.read(s[4]);
        out.epgChannelID = lenientString(s[5]);
        out.addedTimestamp = lenientDouble(s[6]);
        out.hasArchive = lenientFlag(s[7]);
    }
};

struct MovieReader {
    static constexpr std::array<std::string_view, 15> keys{"stream_id",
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

    static void read(const Fields<keys.size()>& s, SharedTexts& shared, Movie& out) {
        out.id = lenientInt(s[0]).value_or(0);
        out.name = textOr(s[1], emDash);
        out.searchKey = searchKey(out.name);
        out.icon = lenientString(s[2]);
        out.categoryID = shared.read(s[3]);
        out.rating = lenientDouble(s[4]);
        out.rating5 = lenientDouble(s[5]);
        out.plot = lenientString(s[6]);
        out.genre = shared.read(s[7]);
        out.cast = lenientString(s[8]);
        out.director = shared.read(s[9]);
        out.releaseDate = lenientString(s[10]);
        out.containerExtension = shared.read(s[11]);
        out.youtubeTrailer = lenientString(s[12]);
        out.durationMinutes = shared.read(s[13]);
        out.addedTimestamp = lenientDouble(s[14]);
    }
};

struct SeriesReader {
    static constexpr std::array<std::string_view, 13> keys{
        "series_id",    "name",          "cover",          "category_id", "plot",
        "genre",        "cast",          "director",       "rating",      "rating_5based",
        "release_date", "last_modified", "youtube_trailer"};

    static void read(const Fields<keys.size()>& s, SharedTexts& shared, Series& out) {
        out.id = lenientInt(s[0]).value_or(0);
        out.name = textOr(s[1], emDash);
        out.searchKey = searchKey(out.name);
        out.cover = lenientString(s[2]);
        out.categoryID = shared.read(s[3]);
        out.plot = lenientString(s[4]);
        out.genre = shared.read(s[5]);
        out.cast = lenientString(s[6]);
        out.director = shared.read(s[7]);
        out.rating = lenientDouble(s[8]);
        out.rating5 = lenientDouble(s[9]);
        out.releaseDate = lenientString(s[10]);
        out.lastModified = lenientDouble(s[11]);
        out.youtubeTrailer = lenientString(s[12]);
    }
};

constexpr std::array<std::string_view, 5> episodeKeys{"id", "episode_num", "title",
                                                      "container_extension", "info"};
constexpr std::array<std::string_view, 3> episodeInfoKeys{"duration_secs", "movie_image",
                                                          "cover_big"};

void readEpisode(const dom::object& object, KeyIndex<episodeKeys.size()>& index, Episode& out) {
    std::array<dom::element, episodeKeys.size()> elements;
    const auto s = json::gatherFields(object, index, &elements);
    out.id = textOrRandomUuid(s[0]);
    out.episodeNum = lenientInt(s[1]).value_or(0);
    out.title = textOr(s[2], QStringLiteral("Episode"));
    out.containerExtension = lenientString(s[3]);
    // "info" is optional; when it is not an object the episode has no duration and no image.
    if (s[4].type != JsonScalar::Type::container || !elements[4].is_object())
        return;
    KeyIndex infoIndex(episodeInfoKeys);
    const auto info = json::gatherFields(elements[4].get_object().value_unsafe(), infoIndex);
    out.durationSeconds = lenientInt(info[0]);
    out.image = lenientString(info[1]);
    if (!out.image)
        out.image = lenientString(info[2]);
}

std::optional<QDateTime> dateFromSeconds(std::optional<double> seconds) {
    // Beyond a few hundred thousand years the instant leaves the calendar's range.
    constexpr double limit = 8.0e12;
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > limit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*seconds * 1000.0)), Qt::UTC);
}

constexpr std::array<std::string_view, 8> accountKeys{"username", "status",      "exp_date",
                                                      "is_trial", "active_cons", "max_connections",
                                                      "message",  "auth"};

LoginAnswer readAccount(const dom::object& object) {
    KeyIndex index(accountKeys);
    const auto s = json::gatherFields(object, index);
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

// Reads the body in place (simdjson reads a few bytes past the end). A body rejected as
// ill-formed UTF-8 is repaired and read again, so valid bodies take no extra pass. `read`
// gives a simdjson error code or fills the result.
template <typename T, typename Read>
Decoded<T> decodeBody(QByteArray json, Read&& read) {
    for (int attempt = 0;; ++attempt) {
        const qsizetype needed = json.size() + qsizetype(simdjson::SIMDJSON_PADDING);
        if (json.capacity() < needed)
            json.reserve(needed);
        T result{};
        const error_code error = read(json, result);
        if (error == simdjson::UTF8_ERROR && attempt == 0) {
            json = repairUtf8(json);
            continue;
        }
        if (error)
            return failure(describe(error));
        return result;
    }
}

// An object-shaped answer, parsed whole: these are small and read nested parts.
template <typename T, typename ReadRoot>
Decoded<T> decodeObject(QByteArray json, ReadRoot readRoot) {
    dom::parser parser;
    return decodeBody<T>(std::move(json), [&](const QByteArray& bytes, T& out) -> error_code {
        dom::object root;
        if (const error_code error =
                parser.parse(bytes.constData(), size_t(bytes.size()), false).get(root))
            return error;
        return readRoot(root, out);
    });
}

// A list answer, read on demand in one pass: no parsed copy of a 40 MB list is built, and
// the values of keys no record reads are skipped unread. Any element that is not an object
// fails the whole list.
template <typename T, typename Reader>
Decoded<QList<T>> decodeList(QByteArray json) {
    ondemand::parser parser;
    return decodeBody<QList<T>>(
        std::move(json), [&](const QByteArray& bytes, QList<T>& records) -> error_code {
            ondemand::document document;
            if (const error_code error =
                    parser
                        .iterate(bytes.constData(), size_t(bytes.size()), size_t(bytes.capacity()))
                        .get(document))
                return error;
            ondemand::array array;
            if (const error_code error = document.get_array().get(array))
                return error;
            const char* end = bytes.constData() + bytes.size();
            KeyIndex index(Reader::keys);
            SharedTexts shared;
            for (auto element : array) {
                ondemand::object object;
                if (const error_code error = element.get_object().get(object))
                    return error;
                Fields<Reader::keys.size()> fields;
                if (const error_code error = json::gatherFields(object, index, end, fields))
                    return error;
                Reader::read(fields, shared, records.emplace_back());
            }
            // Past the array there must be nothing left to read.
            if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
                return simdjson::TRAILING_CONTENT;
            return simdjson::SUCCESS;
        });
}

// The "episodes" mapping of season keys to arrays of episode objects. Any other shape, or any
// episode that is not an object, gives no seasons at all.
QList<SeasonGroup> readSeasons(const dom::element& episodes) {
    if (!episodes.is_object())
        return {};
    const dom::object seasons = episodes.get_object().value_unsafe();
    QList<SeasonGroup> groups;
    KeyIndex index(episodeKeys);
    for (const dom::key_value_pair season : seasons) {
        if (!season.value.is_array())
            return {};
        const dom::array items = season.value.get_array().value_unsafe();
        SeasonGroup group{parseStrictInteger(season.key).value_or(0), {}};
        group.episodes.reserve(qsizetype(items.size()));
        for (const dom::element item : items) {
            if (!item.is_object())
                return {};
            readEpisode(item.get_object().value_unsafe(), index, group.episodes.emplace_back());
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
    return decodeObject<LoginAnswer>(
        std::move(json), [](const dom::object& root, LoginAnswer& out) {
            dom::object userInfo;
            const error_code error = root.at_key("user_info").get(userInfo);
            if (!error)
                out = readAccount(userInfo);
            return error;
        });
}

Decoded<QList<Category>> decodeCategories(QByteArray json) {
    return decodeList<Category, CategoryReader>(std::move(json));
}

Decoded<QList<LiveChannel>> decodeLiveChannels(QByteArray json) {
    return decodeList<LiveChannel, LiveChannelReader>(std::move(json));
}

Decoded<QList<Movie>> decodeMovies(QByteArray json) {
    return decodeList<Movie, MovieReader>(std::move(json));
}

Decoded<QList<Series>> decodeSeriesList(QByteArray json) {
    return decodeList<Series, SeriesReader>(std::move(json));
}

Decoded<SeriesDetail> decodeSeriesDetail(QByteArray json) {
    return decodeObject<SeriesDetail>(std::move(json),
                                      [](const dom::object& root, SeriesDetail& out) {
                                          dom::element episodes;
                                          if (!root.at_key("episodes").get(episodes))
                                              out.episodesBySeason = readSeasons(episodes);
                                          return simdjson::SUCCESS;
                                      });
}

} // namespace kavo
