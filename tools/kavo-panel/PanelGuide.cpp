/*
 * Produces the panel's guide answers from the catalogue's live channels and a seed: the XMLTV
 * document, the JSON short-guide and full-table listings, the login's zone name, and catch-up
 * addresses. Programmes come from guideProgrammes and programmesFrom, keyed by the seed and a
 * guide channel ID, so the same seed and time give the same listings. GuideSpec fields switch the
 * shape and the deliberate oddities of each answer. The distinct channel list is filled once,
 * lazily, and then only read.
 */
#include "PanelGuide.h"

#include "GuideProgrammes.h"
#include "JsonWriter.h"

#include <QRegularExpression>
#include <unordered_set>

namespace kavo::panel {
namespace {

// Times are in seconds. The guide spans a week on each side, catch-up requests may ask for at most
// one day, and recorded playlists use 2-second segments with a break every 4 segment files.
constexpr qint64 day = 24 * 60 * 60;
constexpr qint64 guideDays = 7;
constexpr int defaultShortLimit = 4;
constexpr qint64 longestCatchupMinutes = 24 * 60;
constexpr int segmentSeconds = 2;
constexpr int segmentFiles = 4;

const QByteArray xmlType = "application/xml; charset=UTF-8";

std::string base64(const std::string& text) {
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

std::string localText(qint64 seconds, const QTimeZone& zone) {
    return QDateTime::fromSecsSinceEpoch(seconds, zone)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// How far back a channel's guide reaches: its archive, and at least a day.
qint64 daysBack(const LiveRecord& live) {
    // A channel without an archive, or with archiveDays 0, still gets one day of past listings;
    // one with archive set and archiveDays 5 gets 5.
    return std::max(1, live.archive ? live.archiveDays : 0);
}

} // namespace

PanelGuide::PanelGuide(const Catalogue& catalogue, QTimeZone zone, quint64 seed)
    : m_catalogue(catalogue)
    , m_zone(std::move(zone))
    , m_seed(seed) {}

const std::vector<std::string>& PanelGuide::channels() const {
    // call_once makes the fill happen exactly once even under concurrent calls. Channels without a
    // guide ID and repeated IDs are skipped, keeping first-seen order.
    std::call_once(m_channelsMade, [this] {
        std::unordered_set<std::string> seen;
        for (int i = 0; i < m_catalogue.shape().liveCount; ++i) {
            const auto id = m_catalogue.live(i).epgChannelID;
            if (id && seen.insert(*id).second)
                m_channels.push_back(*id);
        }
    });
    return m_channels;
}

XmltvDocument PanelGuide::document(qint64 now) const {
    XmltvDocument document;
    document.seed = m_seed;
    document.channels = channels();
    // Programmes of channels no live stream names, which clients skip.
    document.channels.push_back("unknown.one");
    document.channels.push_back("unknown.two");
    // Epoch seconds are UTC, so this floors now to UTC midnight. At 10:00 on some day, from is
    // midnight seven days earlier and to is midnight eight days later; the extra day covers the
    // rest of today.
    const qint64 today = now - now % day;
    document.from = today - guideDays * day;
    document.to = today + (guideDays + 1) * day;
    document.date = now;
    document.zone = m_zone;
    return document;
}

HttpResponse PanelGuide::xmltv(const GuideSpec& spec, qint64 now) const {
    if (spec.status)
        return HttpResponse::text(*spec.status,
                                  QStringLiteral("guide: status %1").arg(*spec.status));
    if (spec.emptyBody)
        return HttpResponse::bytes(200, xmlType, {});
    HttpResponse response;
    // Gzip::content labels the body as a gzip file. Gzip::header keeps the XML type but declares a
    // gzip content encoding.
    if (spec.gzip == GuideSpec::Gzip::content) {
        response.setHeader("Content-Type", "application/gzip");
    } else {
        response.setHeader("Content-Type", xmlType);
        if (spec.gzip == GuideSpec::Gzip::header)
            response.setHeader("Content-Encoding", "gzip");
    }
    response.body = std::make_shared<XmltvBody>(document(now), spec.shape);
    return response;
}

std::optional<int> PanelGuide::channelIndex(const Query& parameters) const {
    bool ok = false;
    // A missing or non-numeric stream_id, or an ID the catalogue lacks, yields nullopt; otherwise
    // the linear scan finds the record's position.
    const qint64 streamID = parameters.value(u"stream_id").value_or(QString()).toLongLong(&ok);
    if (!ok || !m_catalogue.hasLiveChannel(streamID))
        return std::nullopt;
    for (int i = 0; i < m_catalogue.shape().liveCount; ++i) {
        if (m_catalogue.live(i).streamID == streamID)
            return i;
    }
    return std::nullopt;
}

QByteArray PanelGuide::shortEpg(const Query& parameters, const GuideSpec& spec, qint64 now) const {
    return listings(parameters, spec, now, false);
}

QByteArray PanelGuide::simpleDataTable(const Query& parameters, const GuideSpec& spec,
                                       qint64 now) const {
    return listings(parameters, spec, now, true);
}

QByteArray PanelGuide::listings(const Query& parameters, const GuideSpec& spec, qint64 now,
                                bool wholeTable) const {
    std::vector<GuideProgramme> programmes;
    std::optional<LiveRecord> live;
    if (const auto index = channelIndex(parameters)) {
        live = m_catalogue.live(*index);
        // The full table spans daysBack before now to a week ahead. The short guide takes limit
        // programmes from now, falling back to 4 when limit is missing, non-numeric, zero or
        // negative. An unknown stream or a channel without a guide ID leaves programmes empty, so
        // live is dereferenced in the loop only when it is set.
        if (live->epgChannelID && wholeTable) {
            programmes = guideProgrammes(m_seed, *live->epgChannelID, now - daysBack(*live) * day,
                                         now + guideDays * day);
        } else if (live->epgChannelID) {
            bool ok = false;
            const int limit = parameters.value(u"limit").value_or(QString()).toInt(&ok);
            programmes = programmesFrom(m_seed, *live->epgChannelID, now,
                                        ok && limit > 0 ? limit : defaultShortLimit);
        }
    }

    QByteArray out;
    JsonWriter json(out);
    json.beginObject().key("epg_listings");
    if (spec.listAsObject)
        json.beginObject();
    else
        json.beginArray();
    int row = 0;
    for (const GuideProgramme& p : programmes) {
        // Channels that write English first send both languages as rows of their own.
        std::vector<bool> languages{p.hasArabic};
        if (p.englishFirst && p.hasArabic && p.hasEnglish)
            languages = {false, true};
        for (const bool arabic : languages) {
            // In object form, rows are keyed "0", "1" and so on by the running row count, not by
            // programme.
            if (spec.listAsObject)
                json.key(std::to_string(row));
            const std::string& title = arabic ? p.titleArabic : p.titleEnglish;
            const std::string& description = arabic ? p.descriptionArabic : p.descriptionEnglish;
            // The id packs the stream ID with the start minute modulo 100000. Stream 7 starting at
            // epoch second 600 gives 7 * 100000 + 10 = 700010, and both language rows of that
            // programme share it.
            json.beginObject()
                .field("id", std::to_string(live->streamID * 100000 + (p.start / 60) % 100000))
                .field("epg_id", std::to_string(live->streamID))
                .field("title", spec.rawTexts ? title : base64(title))
                .field("lang", arabic ? "ar" : "en")
                .field("start", localText(p.start, m_zone))
                .field(spec.stopForEnd ? "stop" : "end", localText(p.stop, m_zone))
                .field("description", spec.rawTexts ? description : base64(description))
                .field("channel_id", *live->epgChannelID);
            // Even stream IDs send the timestamps as JSON strings and odd ones as numbers.
            if (!spec.withoutTimestamps && live->streamID % 2 == 0)
                json.field("start_timestamp", std::to_string(p.start))
                    .field("stop_timestamp", std::to_string(p.stop));
            else if (!spec.withoutTimestamps)
                json.field("start_timestamp", p.start).field("stop_timestamp", p.stop);
            if (wholeTable) {
                // has_archive is 1 only for a programme that has fully ended and started within
                // the channel's archive days. now_playing is 1 when now falls in the half-open
                // span [start, stop).
                const bool archived =
                    live->archive && p.stop <= now && p.start >= now - live->archiveDays * day;
                json.field("now_playing", p.start <= now && now < p.stop ? 1 : 0)
                    .field("has_archive", archived ? 1 : 0);
            }
            json.endObject();
            ++row;
        }
    }
    if (spec.listAsObject)
        json.endObject();
    else
        json.endArray();
    json.endObject();
    return out;
}

std::optional<QByteArray> PanelGuide::zoneName(const GuideSpec& spec) const {
    switch (spec.clock) {
    case GuideSpec::Clock::normal:
        // The normal clock sends the configured zone's ID, noZone omits the field, and badZone
        // sends a fixed unknown name.
        return m_zone.id();
    case GuideSpec::Clock::noZone:
        return std::nullopt;
    case GuideSpec::Clock::badZone:
        return QByteArray("Mars/Olympus_Mons");
    }
    // Not reached for the three enumerators; it keeps every path returning a value.
    return std::nullopt;
}

std::variant<HttpResponse, MediaRequest> PanelGuide::timeshift(const QString& file,
                                                               qint64 now) const {
    // Matches MINUTES/YYYY-MM-DD:HH-MM/ID followed by .ts, .m3u8, or /N.ts for a single segment.
    // For example, 90 minutes for stream 15 asked as /3.ts captures 90, the start fields, 15 and
    // segment 3.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,5})/([0-9]{4})-([0-9]{2})-([0-9]{2}):([0-9]{2})-([0-9]{2})/"
                       "([0-9]{1,12})(?:\\.(ts|m3u8)|/([0-9]{1,9})\\.ts)$"));
    const auto match = pattern.match(file);
    const auto notFound = [&](const QString& why) {
        return HttpResponse::text(404, QStringLiteral("%1: %2").arg(why, file));
    };
    if (!match.hasMatch())
        return notFound(QStringLiteral("not a catch-up address"));
    const qint64 minutes = match.captured(1).toLongLong();
    // The start is wall-clock time in the panel's zone. An impossible date such as month 13 gives
    // an invalid QDateTime, which the next check rejects.
    const QDateTime start(
        QDate(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt()),
        QTime(match.captured(5).toInt(), match.captured(6).toInt()), m_zone);
    const qint64 streamID = match.captured(7).toLongLong();
    // The duration must be 1 to 1440 minutes.
    if (minutes < 1 || minutes > longestCatchupMinutes || !start.isValid())
        return notFound(QStringLiteral("not a catch-up address"));
    if (!m_catalogue.hasLiveChannel(streamID))
        return notFound(QStringLiteral("no such channel"));
    std::optional<LiveRecord> live;
    for (int i = 0; i < m_catalogue.shape().liveCount && !live; ++i) {
        if (m_catalogue.live(i).streamID == streamID)
            live = m_catalogue.live(i);
    }
    const qint64 from = start.toSecsSinceEpoch();
    // The channel must keep at least one day of archive. The start must lie no more than
    // archiveDays before now and strictly before now.
    if (!live || !live->archive || live->archiveDays < 1)
        return notFound(QStringLiteral("the channel keeps no archive"));
    if (from < now - live->archiveDays * day || from >= now)
        return notFound(QStringLiteral("outside the archive window"));
    // The archive is kept per programme: a start no programme has is a wrong address (one
    // written in another zone, say).
    if (live->epgChannelID) {
        const auto starting = guideProgrammes(m_seed, *live->epgChannelID, from, from + 1);
        if (starting.empty())
            return notFound(QStringLiteral("no programme starts then"));
    }

    const QString id = match.captured(7);
    // A /N.ts address maps to live segment N of the stream, and ID.ts to segment 0. Only .m3u8
    // builds a playlist.
    if (match.hasCaptured(9))
        return MediaRequest{MediaKind::live, id + u'/' + match.captured(9) + QStringLiteral(".ts")};
    if (match.captured(8) == u"ts")
        return MediaRequest{MediaKind::live, id + QStringLiteral("/0.ts")};
    // A finished recording: every segment from the first, then the end.
    const qint64 segments = (minutes * 60 + segmentSeconds - 1) / segmentSeconds;
    // The segment count above rounds up to whole 2-second segments: 90 minutes is 2700 segments,
    // and 1 minute is 30.
    QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-PLAYLIST-TYPE:VOD\n"
                          "#EXT-X-TARGETDURATION:" +
                          QByteArray::number(segmentSeconds) + "\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (qint64 n = 0; n < segments; ++n) {
        // A discontinuity tag precedes segments 4, 8, 12 and so on, following segmentFiles.
        if (n > 0 && n % segmentFiles == 0)
            playlist += "#EXT-X-DISCONTINUITY\n";
        playlist += "#EXTINF:" + QByteArray::number(segmentSeconds) + ".0,\n" + id.toLatin1() +
                    '/' + QByteArray::number(n) + ".ts\n";
    }
    playlist += "#EXT-X-ENDLIST\n";
    return HttpResponse::bytes(200, "application/vnd.apple.mpegurl", playlist);
}

// A route without a guide spec gets the defaults. An unreadable spec becomes a 400 carrying
// parseGuideSpec's message.
std::variant<GuideSpec, HttpResponse> guideSpecOf(const Route& route) {
    if (!route.guideSpec)
        return GuideSpec();
    auto parsed = parseGuideSpec(*route.guideSpec);
    if (const auto* error = std::get_if<QString>(&parsed))
        return HttpResponse::text(400, *error);
    return std::get<GuideSpec>(std::move(parsed));
}

} // namespace kavo::panel
