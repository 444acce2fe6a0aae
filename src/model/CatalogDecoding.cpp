#include "CatalogDecoding.h"

#include "JsonFields.h"
#include "LenientReaders.h"
#include "RecordFields.h"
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

std::optional<QDateTime> dateFromSeconds(std::optional<double> seconds) {
    // Beyond a few hundred thousand years the instant leaves the calendar's range.
    constexpr double limit = 8.0e12;
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > limit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*seconds * 1000.0)), Qt::UTC);
}

// --- Records -------------------------------------------------------------------------------
// Each record is read as its description says. Its panel keys are gathered from one object in
// the order of the description, a field with two keys taking two places; fields inside a
// nested object are gathered from that object, whose own key comes last among the record's.
// Reading a record cannot fail.

using fields::Reader;

constexpr bool isNested(const auto& field) {
    return !field.within.empty();
}

template <typename Record>
constexpr size_t keyCount(bool nested) {
    size_t count = 0;
    fields::forEachField<Record>([&](const auto& field) {
        if (isNested(field) == nested)
            count += field.keyCount();
    });
    return count;
}

// The key of the nested object holding some of the record's fields; empty when there is none.
template <typename Record>
constexpr std::string_view nestedObject() {
    std::string_view object;
    fields::forEachField<Record>([&](const auto& field) {
        if (isNested(field))
            object = field.within;
    });
    return object;
}

template <typename Record>
inline constexpr bool hasNested = !nestedObject<Record>().empty();

// The keys gathered from the record's own object (`nested` false) or from its nested object.
template <typename Record, bool nested>
inline constexpr auto panelKeys = [] {
    std::array<std::string_view, keyCount<Record>(nested) + (!nested && hasNested<Record>)> keys{};
    size_t next = 0;
    fields::forEachField<Record>([&](const auto& field) {
        for (size_t i = 0; i < field.keyCount() && isNested(field) == nested; ++i)
            keys[next++] = field.keys[i];
    });
    if (!nested && hasNested<Record>)
        keys[next] = nestedObject<Record>();
    return keys;
}();

// Where the I-th field's first key sits among the keys it is gathered with.
template <typename Record, size_t I>
constexpr size_t keyPlace() {
    constexpr bool nested = isNested(fields::fieldAt<Record, I>);
    size_t place = 0;
    size_t position = 0;
    fields::forEachField<Record>([&](const auto& field) {
        if (position++ < I && isNested(field) == nested)
            place += field.keyCount();
    });
    return place;
}

// What the reader gives for one value: absent when it cannot read it.
template <Reader reader>
auto readScalar(const JsonScalar& value, SharedTexts& shared) {
    if constexpr (reader == Reader::text || reader == Reader::textOrRandomUuid)
        return lenientString(value);
    else if constexpr (reader == Reader::sharedText)
        return shared.read(value);
    else if constexpr (reader == Reader::integer)
        return lenientInt(value);
    else if constexpr (reader == Reader::number)
        return lenientDouble(value);
    else if constexpr (reader == Reader::flag)
        return std::optional<bool>(lenientFlag(value));
    else if constexpr (reader == Reader::seconds)
        return dateFromSeconds(lenientDouble(value));
}

template <typename Value>
constexpr bool isOptional = false;
template <typename Value>
constexpr bool isOptional<std::optional<Value>> = true;

// Stores what was read; a required field takes its fallback when nothing was. The field is
// named by its record and place rather than passed as a reference: GCC 12 gives references to
// different elements of one tuple the same mangled name, so two fields' instances would merge.
template <typename Record, size_t I, typename Value, typename Read>
void assign(Value& target, std::optional<Read>&& value) {
    constexpr const auto& field = fields::fieldAt<Record, I>;
    if constexpr (isOptional<Value>) {
        target = std::move(value);
    } else if (value) {
        target = std::move(*value);
    } else if constexpr (field.reader == Reader::textOrRandomUuid) {
        target = randomUuidText();
    } else if constexpr (std::is_same_v<Value, QString>) {
        static_assert(!field.fallback.empty(), "a required text needs a fallback");
        // The fallback's characters are static: the text refers to them without a copy.
        target = QString::fromRawData(reinterpret_cast<const QChar*>(field.fallback.data()),
                                      qsizetype(field.fallback.size()));
    } else {
        target = Value{};
    }
}

template <typename Record, size_t I, size_t N>
void readField(const Fields<N>& values, SharedTexts& shared, Record& out) {
    constexpr const auto& field = fields::fieldAt<Record, I>;
    constexpr size_t place = keyPlace<Record, I>();
    auto value = readScalar<field.reader>(values[place], shared);
    if constexpr (field.keyCount() == 2) {
        if (!value)
            value = readScalar<field.reader>(values[place + 1], shared);
    }
    assign<Record, I>(out.*field.member, std::move(value));
}

// Fills the fields gathered together in `values`: the record's own, and those derived from
// them, or its nested object's.
template <typename Record, bool nested, size_t N>
void readFields(const Fields<N>& values, SharedTexts& shared, Record& out) {
    fields::forEachFieldIndex<Record>([&](auto index) {
        constexpr const auto& field = fields::fieldAt<Record, index>;
        if constexpr (field.keyCount() > 0 && isNested(field) == nested)
            readField<Record, index>(values, shared, out);
    });
    if constexpr (!nested)
        fields::deriveFields(out);
}

void readEpisode(const dom::object& object, KeyIndex<panelKeys<Episode, false>.size()>& index,
                 SharedTexts& shared, Episode& out) {
    constexpr size_t info = panelKeys<Episode, false>.size() - 1;
    std::array<dom::element, info + 1> elements;
    const auto values = json::gatherFields(object, index, &elements);
    readFields<Episode, false>(values, shared, out);
    // "info" is optional; when it is not an object the episode has no duration and no image.
    if (values[info].type != JsonScalar::Type::container || !elements[info].is_object())
        return;
    KeyIndex infoIndex(panelKeys<Episode, true>);
    readFields<Episode, true>(
        json::gatherFields(elements[info].get_object().value_unsafe(), infoIndex), shared, out);
}

LoginAnswer readAccount(const dom::object& object) {
    KeyIndex index(panelKeys<AccountInfo, false>);
    SharedTexts shared;
    LoginAnswer out;
    readFields<AccountInfo, false>(json::gatherFields(object, index), shared,
                                   out.response.userInfo);
    dom::element auth;
    if (!object.at_key("auth").get(auth))
        out.credentialsRejected = lenientInt(json::scalarOf(auth)) == 0;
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
template <typename T>
Decoded<QList<T>> decodeList(QByteArray json) {
    static_assert(!hasNested<T>, "a list's records are read from their own objects");
    constexpr auto& keys = panelKeys<T, false>;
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
            KeyIndex index(keys);
            SharedTexts shared;
            for (auto element : array) {
                ondemand::object object;
                if (const error_code error = element.get_object().get(object))
                    return error;
                Fields<keys.size()> values;
                if (const error_code error = json::gatherFields(object, index, end, values))
                    return error;
                readFields<T, false>(values, shared, records.emplace_back());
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
    KeyIndex index(panelKeys<Episode, false>);
    SharedTexts shared;
    for (const dom::key_value_pair season : seasons) {
        if (!season.value.is_array())
            return {};
        const dom::array items = season.value.get_array().value_unsafe();
        SeasonGroup group{parseStrictInteger(season.key).value_or(0), {}};
        group.episodes.reserve(qsizetype(items.size()));
        for (const dom::element item : items) {
            if (!item.is_object())
                return {};
            readEpisode(item.get_object().value_unsafe(), index, shared,
                        group.episodes.emplace_back());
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
    return decodeList<Category>(std::move(json));
}

Decoded<QList<LiveChannel>> decodeLiveChannels(QByteArray json) {
    return decodeList<LiveChannel>(std::move(json));
}

Decoded<QList<Movie>> decodeMovies(QByteArray json) {
    return decodeList<Movie>(std::move(json));
}

Decoded<QList<Series>> decodeSeriesList(QByteArray json) {
    return decodeList<Series>(std::move(json));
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
