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

// Cues over the whole film, so a selected subtitle track always has something to show.
QByteArray subtitleText() {
    QByteArray text;
    for (int cue = 0; cue * 2 < TestMedia::filmSeconds; ++cue) {
        const int start = cue * 2;
        text += QByteArray::number(cue + 1) + '\n';
        text += QStringLiteral("00:00:%1,000 --> 00:00:%2,500\n")
                    .arg(start, 2, 10, QChar(u'0'))
                    .arg(start + 1, 2, 10, QChar(u'0'))
                    .toUtf8();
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
    return {QStringLiteral("-c:v"),      QStringLiteral("libx264"), QStringLiteral("-preset"),
            QStringLiteral("ultrafast"), QStringLiteral("-g"),      QStringLiteral("10"),
            QStringLiteral("-pix_fmt"),  QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
            QStringLiteral("aac"),       QStringLiteral("-b:a"),    QStringLiteral("24k")};
}

std::optional<QString> runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                             QStringLiteral("error"), QStringLiteral("-nostdin"),
                             QStringLiteral("-y")} +
                     arguments);
    if (!ffmpeg.waitForStarted())
        return QStringLiteral("cannot run ffmpeg: %1").arg(ffmpeg.errorString());
    if (!ffmpeg.waitForFinished(120'000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: %1").arg(QString::fromUtf8(ffmpeg.readAll()));
    return std::nullopt;
}

std::optional<QString> makeFilm(const QString& directory, const QString& extension) {
    const QString subtitles = directory + QStringLiteral("/film.srt");
    const bool isMatroska = extension == u"mkv";
    QStringList arguments =
        pictureInput(TestMedia::filmSeconds) + toneInput(440, TestMedia::filmSeconds) +
        toneInput(660, TestMedia::filmSeconds) + QStringList{QStringLiteral("-i"), subtitles};
    for (const char* stream : {"0:v", "1:a", "2:a", "3:s"})
        arguments << QStringLiteral("-map") << QString::fromLatin1(stream);
    arguments += smallEncoding();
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
    if (m_ready || QFileInfo::exists(folder())) {
        m_ready = true;
        return std::nullopt;
    }
    if (!QDir().mkpath(m_directory))
        return QStringLiteral("cannot create %1").arg(m_directory);
    // Made aside and renamed into place whole, so a panel never serves half-made media and
    // panels starting together do not trip over each other.
    QTemporaryDir staging(m_directory + QStringLiteral("/staging-XXXXXX"));
    if (!staging.isValid())
        return QStringLiteral("cannot create a directory in %1").arg(m_directory);
    if (const auto error = makeInto(staging.path()))
        return error;
    if (!QDir().rename(staging.path(), folder()) && !QFileInfo::exists(folder()))
        return QStringLiteral("cannot move the media into %1").arg(folder());
    m_ready = true;
    return std::nullopt;
}

std::optional<QString> TestMedia::makeInto(const QString& directory) const {
    QFile subtitles(directory + QStringLiteral("/film.srt"));
    if (!subtitles.open(QIODevice::WriteOnly) || subtitles.write(subtitleText()) < 0)
        return QStringLiteral("cannot write %1").arg(subtitles.fileName());
    subtitles.close();
    for (const QString& extension : {QStringLiteral("mkv"), QStringLiteral("mp4")}) {
        if (const auto error = makeFilm(directory, extension))
            return error;
    }
    return makeLiveSegments(directory);
}

} // namespace kavo::panel
