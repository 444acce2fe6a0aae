#include "Answers.h"

#include "JsonWriter.h"

#include <cstdio>
#include <string>

namespace kavo::panel::answers {
namespace {

// Rough bytes per record, so the large answers grow their buffer only a few times.
constexpr qsizetype liveRecordBytes = 420;
// Same estimate as a channel: most films carry no details in the list.
constexpr qsizetype filmRecordBytes = 420;
// Larger because every series carries plot, cast, director and backdrop URLs.
constexpr qsizetype seriesRecordBytes = 600;

// Writes the id as its decimal text or as a number, chosen per record, so 1001 becomes "1001" or
// 1001.
void idField(JsonWriter& json, std::string_view key, qint64 id, bool asString) {
    if (asString)
        json.field(key, std::to_string(id));
    else
        json.field(key, id);
}

// An absent value becomes JSON null, while a present one, even "", stays a string, so null and ""
// stay distinct.
void optionalText(JsonWriter& json, std::string_view key, const std::optional<std::string>& text) {
    if (text)
        json.field(key, *text);
    else
        json.nullField(key);
}

// Relies on categoryID holding only decimal digits, which Catalogue always gives it; std::stoll
// throws on any other text.
void categoryIDs(JsonWriter& json, const std::string& categoryID) {
    json.key("category_ids").beginArray().number(qint64(std::stoll(categoryID))).endArray();
}

// category_id stays a string while parent_id is always the number 0.
QByteArray categories(const std::vector<CategoryRecord>& records) {
    QByteArray out;
    JsonWriter json(out);
    json.beginArray();
    for (const auto& record : records) {
        json.beginObject()
            .field("category_id", record.id)
            .field("category_name", record.name)
            .field("parent_id", 0)
            .endObject();
    }
    json.endArray();
    return out;
}

void writeLive(JsonWriter& json, const LiveRecord& live) {
    json.beginObject().field("num", live.num).field("name", live.name);
    json.field("stream_type", "live");
    idField(json, "stream_id", live.streamID, live.idAsString);
    json.field("stream_icon", live.icon);
    optionalText(json, "epg_channel_id", live.epgChannelID);
    // is_adult is the string "0" for channels but the number 0 for films.
    json.field("added", live.added).field("is_adult", "0").field("category_id", live.categoryID);
    categoryIDs(json, live.categoryID);
    optionalText(json, "custom_sid", live.customSid);
    // tv_archive is the number 1 or 0, whatever the type of tv_archive_duration.
    json.field("tv_archive", live.archive ? 1 : 0).field("direct_source", "");
    // Panels send the archive length as a number when it is zero and as text otherwise.
    if (live.archiveDays == 0)
        json.field("tv_archive_duration", 0);
    else
        json.field("tv_archive_duration", std::to_string(live.archiveDays));
    json.endObject();
}

void writeFilm(JsonWriter& json, const FilmRecord& film) {
    json.beginObject().field("num", film.num).field("name", film.name);
    json.field("stream_type", "movie");
    idField(json, "stream_id", film.streamID, film.idAsString);
    json.field("stream_icon", film.icon)
        .field("rating", film.rating)
        .field("rating_5based", film.rating5)
        .field("added", film.added)
        .field("is_adult", 0)
        .field("category_id", film.categoryID)
        .field("container_extension", film.extension);
    optionalText(json, "custom_sid", film.customSid);
    json.field("direct_source", "");
    json.field("genre", film.genre);
    // The details only some films carry in the list; the rest leave them to get_vod_info.
    if (film.detailed) {
        json.field("plot", film.plot)
            .field("cast", film.cast)
            .field("director", film.director)
            .field("release_date", film.releaseDate)
            .field("youtube_trailer", film.trailer);
        // The film's record decides whether its run time goes out as a number or as its decimal
        // text.
        if (film.runTimeAsNumber)
            json.field("episode_run_time", film.runTimeMinutes);
        else
            json.field("episode_run_time", std::to_string(film.runTimeMinutes));
    }
    json.endObject();
}

void writeBackdrops(JsonWriter& json, const std::vector<std::string>& backdrops) {
    // Panels without backdrops send "" rather than an empty list.
    if (backdrops.empty()) {
        json.field("backdrop_path", "");
        return;
    }
    // Each backdrop URL becomes one string in the array, in the record's order.
    json.key("backdrop_path").beginArray();
    for (const auto& url : backdrops)
        json.string(url);
    json.endArray();
}

// The fields get_series lists and get_series_info repeats under "info".
void writeSeriesFields(JsonWriter& json, const SeriesRecord& show) {
    // The release date goes out under both key spellings with the same value.
    json.field("name", show.name)
        .field("cover", show.cover)
        .field("plot", show.plot)
        .field("cast", show.cast)
        .field("director", show.director)
        .field("genre", show.genre)
        .field("releaseDate", show.releaseDate)
        .field("release_date", show.releaseDate)
        .field("last_modified", show.lastModified)
        .field("rating", show.rating)
        .field("rating_5based", show.rating5);
    writeBackdrops(json, show.backdrops);
    // Unlike films, series always send episode_run_time as text.
    json.field("youtube_trailer", show.trailer)
        .field("episode_run_time", std::to_string(show.runTimeMinutes))
        .field("category_id", show.categoryID);
    categoryIDs(json, show.categoryID);
}

void writeSeries(JsonWriter& json, const SeriesRecord& show) {
    json.beginObject().field("num", show.num);
    // series_id is always a number; series have no per-record string choice.
    json.field("series_id", show.seriesID);
    writeSeriesFields(json, show);
    json.endObject();
}

// Formats seconds as HH:MM:SS, e.g. 3725 gives "01:02:05"; hours do not wrap, so 90000 gives
// "25:00:00".
std::string clock(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// The season goes out twice: as text inside "info" and as a number on the episode itself.
void writeEpisode(JsonWriter& json, const EpisodeRecord& episode, int season) {
    json.beginObject()
        .field("id", episode.id)
        .field("episode_num", episode.episodeNum)
        .field("title", episode.title)
        .field("container_extension", episode.extension);
    json.key("info")
        .beginObject()
        .field("release_date", episode.releaseDate)
        .field("plot", episode.plot)
        .field("duration_secs", episode.durationSeconds)
        .field("duration", clock(episode.durationSeconds))
        .field("movie_image", episode.image)
        .field("bitrate", 0)
        .field("season", std::to_string(season))
        .endObject();
    // Every episode gets an empty subtitles list.
    json.key("subtitles").beginArray().endArray();
    json.field("custom_sid", "")
        .field("added", episode.added)
        .field("season", season)
        .field("direct_source", "")
        .endObject();
}

// `make(i)` rebuilds record i and `write` serialises it, so only one record exists at a time; a
// count of 0 gives "[]".
template <typename Make, typename Write>
QByteArray list(int count, qsizetype recordBytes, JsonWriter::Unicode unicode, Make make,
                Write write) {
    QByteArray out;
    // The qsizetype cast keeps the product in 64 bits; 120000 films reserve 120000 * 420 + 2 =
    // 50400002 bytes, the 2 being the brackets.
    out.reserve(qsizetype(count) * recordBytes + 2);
    JsonWriter json(out, unicode);
    json.beginArray();
    for (int i = 0; i < count; ++i)
        write(json, make(i));
    json.endArray();
    return out;
}

} // namespace

QByteArray liveCategories(const Catalogue& catalogue) {
    return categories(catalogue.liveCategories());
}

QByteArray filmCategories(const Catalogue& catalogue) {
    return categories(catalogue.filmCategories());
}

QByteArray seriesCategories(const Catalogue& catalogue) {
    return categories(catalogue.seriesCategories());
}

QByteArray liveStreams(const Catalogue& catalogue) {
    return list(
        catalogue.shape().liveCount, liveRecordBytes, JsonWriter::Unicode::raw,
        [&](int i) { return catalogue.live(i); }, &writeLive);
}

QByteArray filmStreams(const Catalogue& catalogue) {
    return list(
        catalogue.shape().filmCount, filmRecordBytes, JsonWriter::Unicode::raw,
        [&](int i) { return catalogue.film(i); }, &writeFilm);
}

QByteArray seriesList(const Catalogue& catalogue) {
    return list(
        catalogue.shape().seriesCount, seriesRecordBytes, JsonWriter::Unicode::raw,
        [&](int i) { return catalogue.series(i); }, &writeSeries);
}

// Series details use \u escapes, as older panels print all text, so clients meet both forms.
QByteArray seriesInfo(const Catalogue& catalogue, std::optional<int> seriesIndex) {
    // The empty answer has "info" as an empty array, not an object, matching what panels send.
    if (!seriesIndex)
        return R"({"seasons":[],"info":[],"episodes":[]})";
    // Both calls take the same index; seasons() rebuilds the series record itself, so the two
    // agree on name, cover and season count.
    const SeriesRecord show = catalogue.series(*seriesIndex);
    const auto seasons = catalogue.seasons(*seriesIndex);

    QByteArray out;
    JsonWriter json(out, JsonWriter::Unicode::escaped);
    json.beginObject().key("seasons").beginArray();
    for (const auto& season : seasons) {
        // The season id is seriesID * 100 + season number, so series 7, season 3 gets 703.
        json.beginObject()
            .field("air_date", season.airDate)
            .field("episode_count", int(season.episodes.size()))
            .field("id", show.seriesID * 100 + season.number)
            .field("name", "Season " + std::to_string(season.number))
            .field("overview", "")
            .field("season_number", season.number)
            .field("cover", season.cover)
            .field("cover_big", season.cover)
            .endObject();
    }
    json.endArray();

    json.key("info").beginObject();
    writeSeriesFields(json, show);
    json.endObject();

    // Episodes are keyed by the season number as text ("1", "2", ...), each key holding that
    // season's episodes in order.
    json.key("episodes").beginObject();
    for (const auto& season : seasons) {
        json.key(std::to_string(season.number)).beginArray();
        for (const auto& episode : season.episodes)
            writeEpisode(json, episode, season.number);
        json.endArray();
    }
    json.endObject().endObject();
    return out;
}

// Only the exact, case-sensitive status "Expired" moves the expiry three days before now; any
// other status expires a year after now.
QByteArray login(const Account& account, const QDateTime& now) {
    const qint64 nowSeconds = now.toSecsSinceEpoch();
    constexpr qint64 day = 24 * 60 * 60;
    const bool expired = account.status == QLatin1String("Expired");
    const qint64 expiry = expired ? nowSeconds - 3 * day : nowSeconds + 365 * day;

    QByteArray out;
    JsonWriter json(out);
    json.beginObject().key("user_info").beginObject();
    // Credentials and status are copied from the account as given.
    json.field("username", account.username.toUtf8())
        .field("password", account.password.toUtf8())
        .field("message", "Welcome to the Kavo demo panel")
        .field("auth", 1)
        .field("status", account.status.toUtf8())
        .field("exp_date", std::to_string(expiry))
        .field("is_trial", "0")
        .field("active_cons", "0")
        .field("created_at", std::to_string(nowSeconds - 400 * day))
        .field("max_connections", "2");
    json.key("allowed_output_formats").beginArray().string("m3u8").string("ts").endArray();
    json.endObject();

    json.key("server_info").beginObject();
    json.field("url", account.host.toUtf8())
        .field("port", std::to_string(account.port))
        .field("https_port", "")
        .field("server_protocol", "http")
        .field("rtmp_port", "");
    // Without a zone name the "timezone" field is left out, but time_now still uses
    // `account.zone`.
    if (account.timeZone)
        json.field("timezone", *account.timeZone);
    // timestamp_now is a number while exp_date and created_at are seconds as text.
    json.field("timestamp_now", nowSeconds)
        .field(
            "time_now",
            now.toTimeZone(account.zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8())
        .field("process", true);
    json.endObject().endObject();
    return out;
}

// The same fixed body, whatever action was asked.
QByteArray credentialsRejected() {
    return R"({"user_info":{"auth":0}})";
}

} // namespace kavo::panel::answers
