/*
 * Writes the panel's answers to a directory as files: the six list answers from a fresh catalogue
 * and cache, then login.json. It returns an empty string on success, or the first error, stopping
 * there.
 */
#include "AnswerFiles.h"

#include "AnswerCache.h"
#include "Answers.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

namespace kavo::panel {
namespace {

QString imageBase(const PanelOptions& options) {
    return QStringLiteral("http://%1:%2/images").arg(options.hostForURLs()).arg(options.port);
}

} // namespace

QString writeAnswerFiles(const PanelOptions& options, const QString& directory) {
    if (!QDir().mkpath(directory))
        return QStringLiteral("cannot create %1").arg(directory);
    const Catalogue catalogue(options.shape, imageBase(options).toUtf8());
    AnswerCache cache(catalogue);
    using List = AnswerCache::List;
    const std::pair<const char*, List> lists[] = {
        {"live_streams.json", List::liveStreams},
        {"vod_streams.json", List::filmStreams},
        {"series.json", List::series},
        {"live_categories.json", List::liveCategories},
        {"vod_categories.json", List::filmCategories},
        {"series_categories.json", List::seriesCategories},
    };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QSaveFile file(QDir(directory).filePath(name));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier file in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return QString();
    };
    for (const auto& [name, list] : lists) {
        if (const QString error = write(QString::fromLatin1(name), cache.list(list));
            !error.isEmpty())
            return error;
    }
    // login.json comes last and is stamped with the current UTC time.
    return write(
        QStringLiteral("login.json"),
        answers::login({options.username, options.password, options.accountStatus, options.host(),
                        options.port, options.timeZone.id(), options.timeZone},
                       QDateTime::currentDateTimeUtc()));
}

} // namespace kavo::panel
