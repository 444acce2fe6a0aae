/*
 * Answers media requests by their kind. A live address gets either a clock-driven HLS playlist or
 * one of a fixed set of segment files. A film or episode address gets the test film in its
 * container, and one movie name gets the benchmark clip. Each file name is parsed into an id, an
 * optional segment and an extension, then checked against the catalogue. Media files are made on
 * demand through TestMedia, and failures are printed to stderr and turn into no answer.
 */
#include "GeneratedMediaProvider.h"

#include "LivePlaylist.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstdio>

namespace kavo::panel {
namespace {

// "1001.m3u8", "1001/12345.ts", "100001.mkv": the id, then either an extension or a segment.
struct StreamFile {
    qint64 id = 0;
    std::optional<qint64> segment;
    QString extension;
};

std::optional<StreamFile> parseStreamFile(const QString& file) {
    // The regular expression allows 1–12 digits of id, an optional "/" with up to 15 digits of
    // segment, and a 1–5 character lowercase extension. These digit limits keep both numbers
    // inside qint64. For example, "1001/12345.ts" gives id 1001, segment 12345 and extension "ts".
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,12})(?:/([0-9]{1,15}))?\\.([a-z0-9]{1,5})$"));
    const auto match = pattern.match(file);
    if (!match.hasMatch())
        return std::nullopt;
    StreamFile out;
    out.id = match.captured(1).toLongLong();
    if (match.hasCaptured(2))
        out.segment = match.captured(2).toLongLong();
    out.extension = match.captured(3);
    return out;
}

} // namespace

// Without an injected clock, the playlist follows the wall clock in milliseconds.
GeneratedMediaProvider::GeneratedMediaProvider(const CatalogueShape& shape, QString mediaDirectory,
                                               Clock clock)
    : m_catalogue(shape, {})
    , m_media(std::move(mediaDirectory))
    , m_clock(clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); }) {}

// Checked on every request that needs files. A failure is reported on stderr each time and turns
// the request into no answer.
bool GeneratedMediaProvider::mediaReady() {
    const auto error = m_media.ensure();
    if (error)
        std::fprintf(stderr, "kavo-panel: no media: %s\n", qPrintable(*error));
    return !error;
}

std::optional<MediaItem> GeneratedMediaProvider::find(const MediaRequest& request) {
    switch (request.kind) {
    case MediaKind::live:
        return live(request.file);
    case MediaKind::movie:
        return film(request.file, false);
    case MediaKind::series:
        return film(request.file, true);
    }
    // Reached only by a kind value outside the three listed.
    return std::nullopt;
}

std::optional<MediaItem> GeneratedMediaProvider::live(const QString& file) {
    const auto stream = parseStreamFile(file);
    if (!stream || !m_catalogue.hasLiveChannel(stream->id))
        return std::nullopt;
    // The playlist is computed from the clock alone, so it is served before mediaReady and needs
    // no media files.
    if (!stream->segment && stream->extension == u"m3u8") {
        const LivePlaylist playlist{stream->id, TestMedia::liveSegmentSeconds,
                                    TestMedia::liveSegmentCount};
        return MediaItem{"application/vnd.apple.mpegurl", playlist.at(m_clock())};
    }
    if (!stream->segment || stream->extension != u"ts" || !mediaReady())
        return std::nullopt;
    // Segment numbers keep growing with time but wrap onto the same few files. Segment 12345 plays
    // file 12345 modulo liveSegmentCount.
    const int index = int(*stream->segment % TestMedia::liveSegmentCount);
    return MediaItem{"video/mp2t", m_media.liveSegmentPath(index)};
}

std::optional<MediaItem> GeneratedMediaProvider::film(const QString& file, bool isEpisode) {
    // Checked before parsing, because the benchmark clip's name starts with letters and would
    // never match the pattern. Only movies answer to it, not episodes.
    if (!isEpisode && file == QLatin1String(benchClipFile))
        return benchClip();
    const auto stream = parseStreamFile(file);
    if (!stream || stream->segment)
        return std::nullopt;
    const auto extension = isEpisode ? m_catalogue.episodeExtension(stream->id)
                                     : m_catalogue.filmExtension(stream->id);
    // The extension must be the one the catalogue gives that title, so "1001.mp4" finds nothing
    // when the catalogue lists "mkv".
    if (!extension || stream->extension != QString::fromStdString(*extension) || !mediaReady())
        return std::nullopt;
    if (stream->extension == u"mp4")
        return MediaItem{"video/mp4", m_media.filmPath(QStringLiteral("mp4"))};
    // Every extension other than "mp4" gets the Matroska file.
    return MediaItem{"video/x-matroska", m_media.filmPath(QStringLiteral("mkv"))};
}

std::optional<MediaItem> GeneratedMediaProvider::benchClip() {
    // The benchmark clip has its own ensure step, so it does not depend on mediaReady.
    if (const auto error = m_media.ensureBenchClip()) {
        std::fprintf(stderr, "kavo-panel: no benchmark clip: %s\n", qPrintable(*error));
        return std::nullopt;
    }
    return MediaItem{"video/mp4", m_media.benchClipPath()};
}

} // namespace kavo::panel
