/*
 * Decodes the guide's panel answers (channel guide fields, the panel clock and listing rows) from
 * JSON held in a QByteArray. Each public decoder passes a reading lambda to decodeDocument, which
 * parses the whole body with the simdjson DOM parser, repairs ill-formed UTF-8 once, and turns any
 * simdjson error into the failure text. Readers gather each object's fields through one KeyIndex
 * shared by all objects of a list, then convert them with the lenient readers. An unreadable field
 * takes its fallback, while a wrong shape fails the whole decode. Listing titles and descriptions
 * also pass through decodeListingText.
 */
#include "GuideDecoding.h"

#include "JsonFields.h"
#include "LenientReaders.h"
#include "Utf8Repair.h"

#include <QStringDecoder>

namespace kavo {
namespace {

using json::Fields;
using json::KeyIndex;
namespace dom = simdjson::dom;
using simdjson::error_code;

// Title of a row whose title is absent, unreadable or empty after decoding.
const QString emDash = QStringLiteral("\u2014");

// Parses the whole body (these answers are small, or read once per guide refresh) and hands
// the root to `read`. A body rejected as ill-formed UTF-8 is repaired and parsed again.
template <typename T, typename Read>
Decoded<T> decodeDocument(QByteArray json, Read read) {
    // One parser serves both attempts, so the second parse reuses its buffers.
    dom::parser parser;
    for (int attempt = 0;; ++attempt) {
        // The parse is told not to reallocate, so the array itself must own SIMDJSON_PADDING spare
        // bytes past its end; this is redone after a repair because repairUtf8 returns a new
        // array.
        json.reserve(json.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        dom::element root;
        error_code error = parser.parse(json.constData(), size_t(json.size()), false).get(root);
        // Only the first attempt repairs; a UTF-8 error from the repaired body falls through and
        // becomes the failure.
        if (error == simdjson::UTF8_ERROR && attempt == 0) {
            json = repairUtf8(json);
            continue;
        }
        // A failed read may leave `out` half filled, but it is then dropped and only the error
        // message is returned.
        T out{};
        if (!error)
            error = read(root, out);
        if (error)
            return failure(QString::fromUtf8(simdjson::error_message(error)));
        return out;
    }
}

bool isBase64Character(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
           u == '/';
}

// Standard Base64 with its padding: groups of four characters, "=" only at the end.
bool looksLikeBase64(const QString& text) {
    // Four characters per group: a 5-character text or an empty one is never Base64 here.
    if (text.isEmpty() || text.size() % 4 != 0)
        return false;
    qsizetype end = text.size();
    // At most two trailing "=" are stepped over; any other "=" then fails the character check
    // below.
    for (int padding = 0; padding < 2 && end > 0 && text[end - 1] == u'='; ++padding)
        --end;
    for (qsizetype i = 0; i < end; ++i) {
        if (!isBase64Character(text[i]))
            return false;
    }
    return true;
}

// Decoded bytes count as text only when they are UTF-8 without control characters: a plain
// title such as "News" is valid Base64, but its bytes are not readable text.
bool isReadableText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // U+FFFD also rejects bytes the decoder had to replace.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F || u == 0xFFFD)
            return false;
    }
    return true;
}

constexpr std::array<std::string_view, 4> channelKeys{"stream_id", "epg_channel_id", "tv_archive",
                                                      "tv_archive_duration"};

GuideChannel readChannel(const dom::object& object, KeyIndex<channelKeys.size()>& index) {
    const auto s = json::gatherFields(object, index);
    GuideChannel out;
    out.streamID = lenientInt(s[0]).value_or(0);
    out.epgChannelID = lenientString(s[1]);
    out.hasArchive = lenientFlag(s[2]);
    // A negative duration such as -3 is clamped to 0 days, so keepsArchive stays false.
    out.archiveDays = std::max<qint64>(0, lenientInt(s[3]).value_or(0));
    return out;
}

constexpr std::array<std::string_view, 11> rowKeys{
    "title",           "description",    "lang",          "start",       "end",        "stop",
    "start_timestamp", "stop_timestamp", "end_timestamp", "now_playing", "has_archive"};

std::optional<QString> listingText(const JsonScalar& value) {
    auto text = lenientString(value);
    if (text)
        text = decodeListingText(*text);
    // An empty text, before or after Base64 decoding, counts as absent.
    if (text && text->isEmpty())
        text.reset();
    return text;
}

ListingRow readRow(const dom::object& object, KeyIndex<rowKeys.size()>& index) {
    const auto s = json::gatherFields(object, index);
    ListingRow out;
    // The title falls back to the em dash when it is absent or empty after decoding.
    out.title = listingText(s[0]).value_or(emDash);
    out.description = listingText(s[1]);
    out.lang = lenientString(s[2]);
    out.startText = lenientString(s[3]);
    // Some panels name the end "stop".
    out.endText = lenientString(s[4]);
    if (!out.endText)
        out.endText = lenientString(s[5]);
    out.startTimestamp = lenientInt(s[6]);
    out.stopTimestamp = lenientInt(s[7]);
    if (!out.stopTimestamp)
        out.stopTimestamp = lenientInt(s[8]);
    out.nowPlaying = lenientFlag(s[9]);
    // A present but unreadable "has_archive" (null, "yes") gives false; only a missing key leaves
    // the field absent.
    if (s[10].type != JsonScalar::Type::absent)
        out.hasArchive = lenientFlag(s[10]);
    return out;
}

// Rows from an array of objects, or from the values of an object keyed by position.
error_code readRows(const dom::element& list, QList<ListingRow>& rows) {
    // One index for the whole list, so rows written with the same key order skip the key search.
    KeyIndex index(rowKeys);
    const auto take = [&](const dom::element& element) -> error_code {
        dom::object object;
        // A single element that is not an object fails the whole list with simdjson's type error.
        if (const error_code error = element.get_object().get(object))
            return error;
        rows.append(readRow(object, index));
        return simdjson::SUCCESS;
    };
    if (list.is_array()) {
        const dom::array array = list.get_array().value_unsafe();
        for (const dom::element element : array) {
            if (const error_code error = take(element))
                return error;
        }
        return simdjson::SUCCESS;
    }
    if (list.is_object()) {
        const dom::object object = list.get_object().value_unsafe();
        for (const dom::key_value_pair entry : object) {
            if (const error_code error = take(entry.value))
                return error;
        }
        return simdjson::SUCCESS;
    }
    // A null list means no rows, not an error.
    if (list.is_null())
        return simdjson::SUCCESS;
    // A string, number or boolean in place of the list fails the decode.
    return simdjson::INCORRECT_TYPE;
}

constexpr std::array<std::string_view, 3> clockKeys{"timezone", "time_now", "timestamp_now"};

} // namespace

QString decodeListingText(const QString& text) {
    if (!looksLikeBase64(text))
        return text;
    // Every character passed looksLikeBase64, so the Latin-1 conversion loses nothing; aborting on
    // errors makes `bytes` false instead of returning a partial decode.
    const auto bytes =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text such as "====" passes the shape check but decodes to nothing and is kept as written.
    if (!bytes || bytes.decoded.isEmpty())
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes.decoded);
    // Bytes that are not UTF-8, or that hold control characters, mean the text was plain and only
    // looked like Base64.
    if (utf8.hasError() || !isReadableText(decoded))
        return text;
    return decoded;
}

Decoded<QList<GuideChannel>> decodeGuideChannels(QByteArray json) {
    return decodeDocument<QList<GuideChannel>>(
        std::move(json), [](const dom::element& root, QList<GuideChannel>& out) -> error_code {
            dom::array array;
            // The answer must be a JSON array; an object or null root fails.
            if (const error_code error = root.get_array().get(array))
                return error;
            KeyIndex index(channelKeys);
            // Reserving once for the array's element count avoids regrowing the list.
            out.reserve(qsizetype(array.size()));
            for (const dom::element element : array) {
                dom::object object;
                if (const error_code error = element.get_object().get(object))
                    return error;
                out.append(readChannel(object, index));
            }
            return simdjson::SUCCESS;
        });
}

Decoded<PanelClock> decodePanelClock(QByteArray json) {
    return decodeDocument<PanelClock>(
        std::move(json), [](const dom::element& root, PanelClock& out) -> error_code {
            dom::object object;
            if (const error_code error = root.get_object().get(object))
                return error;
            dom::array formats;
            // `get` returns an error code, so the negation means the path exists and is an array;
            // a missing or non-array path leaves outputFormats empty.
            if (!object.at_pointer("/user_info/allowed_output_formats").get(formats)) {
                for (const dom::element format : formats) {
                    // Entries the lenient string reader cannot read (null, empty strings,
                    // containers) are skipped.
                    if (auto text = lenientString(json::scalarOf(format)))
                        out.outputFormats.append(*std::move(text));
                }
            }
            dom::object server;
            // Without an object under "server_info" the clock stays empty, and the decode still
            // succeeds.
            if (!object.at_key("server_info").get(server)) {
                KeyIndex index(clockKeys);
                const auto s = json::gatherFields(server, index);
                out.timeZone = lenientString(s[0]);
                out.timeNow = lenientString(s[1]);
                out.timestampNow = lenientInt(s[2]);
            }
            return simdjson::SUCCESS;
        });
}

Decoded<QList<ListingRow>> decodeListings(QByteArray json) {
    return decodeDocument<QList<ListingRow>>(
        std::move(json), [](const dom::element& root, QList<ListingRow>& out) -> error_code {
            // A bare array at the root is read as the rows themselves, so an empty array gives no
            // rows.
            if (root.is_array())
                return readRows(root, out);
            dom::object object;
            if (const error_code error = root.get_object().get(object))
                return error;
            dom::element listings;
            // An object without "epg_listings" decodes to no rows rather than failing.
            if (object.at_key("epg_listings").get(listings))
                return simdjson::SUCCESS;
            return readRows(listings, out);
        });
}

} // namespace kavo
