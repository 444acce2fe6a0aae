/*
 * Builds, with ffmpeg, the test film in two containers, the live HLS segments and a separate
 * benchmark clip, and reports where they are. Each set is made in a staging directory under the
 * shared media directory and renamed into its versioned folder only once it is complete. A folder
 * that already exists is taken as ready without being checked. ensure remembers success for the
 * life of the object, while ensureBenchClip checks the disk on every call.
 */
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kavo::panel {
namespace {

// Bump when the recipe changes, so cached media from an older recipe is not served.
const QString recipeVersion = QStringLiteral("v1");
// The benchmark clip has its own folder name, so it is made, cached and versioned apart from the
// film and live segments.
const QString benchRecipeVersion = QStringLiteral("bench-v1");

// Cues over the whole film, so a selected subtitle track always has something to show.
QByteArray subtitleText() {
    QByteArray text;
    // One cue every two seconds, each lasting 1.5 seconds. For a 20-second film that is ten cues,
    // starting at 0, 2, …, 18 seconds. The "00:00:SS" form holds only while the film is under a
    // minute.
    for (int cue = 0; cue * 2 < TestMedia::filmSeconds; ++cue) {
        const int start = cue * 2;
        text += QByteArray::number(cue + 1) + '\n';
        text += QStringLiteral("00:00:%1,000 --> 00:00:%2,500\n")
                    .arg(start, 2, 10, QChar(u'0'))
                    .arg(start + 1, 2, 10, QChar(u'0'))
                    .toUtf8();
        // Each cue's text carries its number, so a viewer can tell which cue is showing.
        text += QStringLiteral("ترجمة %1\n\n").arg(cue + 1).toUtf8();
    }
    return text;
}

QStringList pictureInput(int seconds) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=160x120:rate=10:duration=%1").arg(seconds)};
}

QStringList toneInput(int frequency, int seconds) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=22050:duration=%2")
                .arg(frequency)
                .arg(seconds)};
}

// A key frame every second, so that seeks land close to where they aim.
QStringList smallEncoding() {
    // "-g 10" at the picture's 10 frames a second gives the one key frame a second the comment
    // above speaks of.
    return {QStringLiteral("-c:v"),      QStringLiteral("libx264"), QStringLiteral("-preset"),
            QStringLiteral("ultrafast"), QStringLiteral("-g"),      QStringLiteral("10"),
            QStringLiteral("-pix_fmt"),  QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
            QStringLiteral("aac"),       QStringLiteral("-b:a"),    QStringLiteral("24k")};
}

std::optional<QString> runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    // stdout and stderr are merged, so the error message read below holds whatever ffmpeg printed.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                             QStringLiteral("error"), QStringLiteral("-nostdin"),
                             QStringLiteral("-y")} +
                     arguments);
    if (!ffmpeg.waitForStarted())
        return QStringLiteral("cannot run ffmpeg: %1").arg(ffmpeg.errorString());
    // A run that exceeds two minutes, crashes or exits non-zero counts as a failure; the error
    // message carries ffmpeg's merged output.
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: %1").arg(QString::fromUtf8(ffmpeg.readAll()));
    return std::nullopt;
}

std::optional<QString> makeFilm(const QString& directory, const QString& extension) {
    const QString subtitles = directory + QStringLiteral("/film.srt");
    const bool isMatroska = extension == u"mkv";
    // Four inputs in a fixed order: picture (0), a 440 Hz tone (1), a 660 Hz tone (2) and the
    // subtitle file (3). The -map list and the per-stream metadata indices below depend on that
    // order.
    QStringList arguments =
        pictureInput(TestMedia::filmSeconds) + toneInput(440, TestMedia::filmSeconds) +
        toneInput(660, TestMedia::filmSeconds) + QStringList{QStringLiteral("-i"), subtitles};
    for (const char* stream : {"0:v", "1:a", "2:a", "3:s"})
        arguments << QStringLiteral("-map") << QString::fromLatin1(stream);
    arguments += smallEncoding();
    // Matroska stores the subtitles as SRT, while MP4 needs mov_text. The first audio track is
    // tagged Arabic and the second English.
    arguments += {QStringLiteral("-c:s"),
                  isMatroska ? QStringLiteral("srt") : QStringLiteral("mov_text"),
                  QStringLiteral("-metadata:s:a:0"),
                  QStringLiteral("language=ara"),
                  QStringLiteral("-metadata:s:a:0"),
                  QStringLiteral("title=العربية"),
                  QStringLiteral("-metadata:s:a:1"),
                  QStringLiteral("language=eng"),
                  QStringLiteral("-metadata:s:a:1"),
                  QStringLiteral("title=English"),
                  QStringLiteral("-metadata:s:s:0"),
                  QStringLiteral("language=ara"),
                  QStringLiteral("-metadata:s:s:0"),
                  QStringLiteral("title=العربية")};
    // The index first, so a player reads the tracks before any media data.
    if (!isMatroska)
        arguments += {QStringLiteral("-movflags"), QStringLiteral("+faststart")};
    arguments << directory + QStringLiteral("/film.") + extension;
    return runFfmpeg(arguments);
}

std::optional<QString> makeLiveSegments(const QString& directory) {
    // Eight seconds of picture and tone for two-second segments. hls_list_size 0 keeps every
    // segment in the playlist, and the files are named live0.ts, live1.ts and so on, matching
    // liveSegmentPath.
    const int seconds = TestMedia::liveSegmentSeconds * TestMedia::liveSegmentCount;
    QStringList arguments = pictureInput(seconds) + toneInput(440, seconds) + smallEncoding();
    arguments += {QStringLiteral("-f"),
                  QStringLiteral("hls"),
                  QStringLiteral("-hls_time"),
                  QString::number(TestMedia::liveSegmentSeconds),
                  QStringLiteral("-hls_list_size"),
                  QStringLiteral("0"),
                  QStringLiteral("-hls_segment_filename"),
                  directory + QStringLiteral("/live%d.ts"),
                  directory + QStringLiteral("/live.m3u8")};
    return runFfmpeg(arguments);
}

// A moving test picture with grain, so every frame differs and the decoder has real work, at
// the bitrate of a streamed film; a key frame every second.
std::optional<QString> makeBenchClip(const QString& directory) {
    // Writes 300 frames (ten seconds at 30 a second). "-g 30" makes one key frame a second, and no
    // tone input is given, so the clip has no sound.
    return runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=1920x1080:rate=30,noise=alls=12:allf=t"),
                      QStringLiteral("-frames:v"), QString::number(TestMedia::benchClipFrames),
                      QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                      QStringLiteral("veryfast"), QStringLiteral("-b:v"), QStringLiteral("6M"),
                      QStringLiteral("-g"), QStringLiteral("30"), QStringLiteral("-pix_fmt"),
                      QStringLiteral("yuv420p"), QStringLiteral("-movflags"),
                      QStringLiteral("+faststart"), directory + QStringLiteral("/1080p30.mp4")});
}

} // namespace

TestMedia::TestMedia(QString directory)
    : m_directory(std::move(directory)) {}

QString TestMedia::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/kavo-panel/media");
}

QString TestMedia::folder() const {
    return m_directory + u'/' + recipeVersion;
}

QString TestMedia::filmPath(const QString& extension) const {
    return folder() + QStringLiteral("/film.") + extension;
}

QString TestMedia::liveSegmentPath(int index) const {
    return folder() + QStringLiteral("/live%1.ts").arg(index);
}

std::optional<QString> TestMedia::ensure() {
    // Once one call has succeeded, later calls skip even the existence check.
    if (m_ready)
        return std::nullopt;
    const auto error = ensureFolder(m_directory, folder(),
                                    [this](const QString& staging) { return makeInto(staging); });
    // A failure leaves m_ready false, so the next call tries again.
    m_ready = !error;
    return error;
}

std::optional<QString> TestMedia::ensureBenchClip() {
    // Not cached in the object, so each call checks the disk again.
    return ensureFolder(m_directory, m_directory + u'/' + benchRecipeVersion, makeBenchClip);
}

QString TestMedia::benchClipPath() const {
    return m_directory + u'/' + benchRecipeVersion + QStringLiteral("/1080p30.mp4");
}

std::optional<QString>
TestMedia::ensureFolder(const QString& parent, const QString& folder,
                        const std::function<std::optional<QString>(const QString&)>& make) {
    // Only existence is checked, so a folder made by another panel, or by an earlier run, is used
    // as it is.
    if (QFileInfo::exists(folder))
        return std::nullopt;
    if (!QDir().mkpath(parent))
        return QStringLiteral("cannot create %1").arg(parent);
    // Made aside and renamed into place whole, so a panel never serves half-made media and
    // panels starting together do not trip over each other.
    QTemporaryDir staging(parent + QStringLiteral("/staging-XXXXXX"));
    if (!staging.isValid())
        return QStringLiteral("cannot create a directory in %1").arg(parent);
    // If `make` fails, its message is returned, and the partly filled staging directory goes with
    // `staging`.
    if (const auto error = make(staging.path()))
        return error;
    // A failed rename still succeeds when the folder now exists: another panel finished first, and
    // its copy is used.
    if (!QDir().rename(staging.path(), folder) && !QFileInfo::exists(folder))
        return QStringLiteral("cannot move the media into %1").arg(folder);
    return std::nullopt;
}

std::optional<QString> TestMedia::makeInto(const QString& directory) const {
    // The subtitle file is written first, because makeFilm reads it as its fourth input.
    QFile subtitles(directory + QStringLiteral("/film.srt"));
    if (!subtitles.open(QIODevice::WriteOnly) || subtitles.write(subtitleText()) < 0)
        return QStringLiteral("cannot write %1").arg(subtitles.fileName());
    subtitles.close();
    // Both films and then the live segments are made into the same staging directory; the first
    // error stops the rest.
    for (const QString& extension : {QStringLiteral("mkv"), QStringLiteral("mp4")}) {
        if (const auto error = makeFilm(directory, extension))
            return error;
    }
    return makeLiveSegments(directory);
}

} // namespace kavo::panel
