/*
 * Implements the checks shared by the fuzz targets. require writes the broken rule to standard
 * error and aborts, so the fuzzer records the input. Each checkRecord overload asserts what one
 * decoded record type keeps: required texts are non-empty, names and search keys agree, and
 * optional texts are absent rather than empty. The scratch directory is made on the first call and
 * shared by every later one.
 */
#include "FuzzSupport.h"

#include "model/SearchKey.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace kavo::fuzz {
namespace {

// Installed as Qt's message handler, it discards every message of every type.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void requireText(const QString& text, const char* what) {
    require(!text.isEmpty(), what);
}

// An absent optional passes; only a present but empty text fails.
void requireText(const std::optional<QString>& text, const char* what) {
    require(!text || !text->isEmpty(), what);
}

// Used for the records that carry both a name and a search key: channels, films and series.
template <typename Record>
void requireNameAndKey(const Record& record) {
    requireText(record.name, "a name is never empty");
    require(record.searchKey == searchKey(record.name), "the search key is the lower-cased name");
}

} // namespace

QByteArray bytesOf(const uint8_t* data, size_t size) {
    // The size is narrowed to qsizetype, and the bytes are copied into the array.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void silenceQtMessages() {
    qInstallMessageHandler(dropMessage);
}

const QTemporaryDir& scratchDirectory() {
    // In memory where the system offers it: some targets write a file for every input.
    static const QTemporaryDir directory((QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                              ? QStringLiteral("/dev/shm")
                                              : QDir::tempPath()) +
                                         QStringLiteral("/kavo-fuzz-XXXXXX"));
    // Checked on every call, so a target that cannot make its directory aborts at its first input.
    require(directory.isValid(), "a scratch directory can be made");
    return directory;
}

void checkRecord(const Category& category) {
    requireText(category.id, "a category id is never empty");
    requireText(category.name, "a category name is never empty");
}

void checkRecord(const LiveChannel& channel) {
    requireNameAndKey(channel);
    // The braced list requires every listed field to have the same type, and each one is checked
    // in place through its pointer.
    for (const auto* text : {&channel.icon, &channel.categoryID, &channel.epgChannelID})
        requireText(*text, "an optional text is absent rather than empty");
}

void checkRecord(const Movie& movie) {
    requireNameAndKey(movie);
    for (const auto* text : {&movie.icon, &movie.categoryID, &movie.plot, &movie.genre, &movie.cast,
                             &movie.director, &movie.releaseDate, &movie.containerExtension,
                             &movie.youtubeTrailer, &movie.durationMinutes})
        requireText(*text, "an optional text is absent rather than empty");
}

void checkRecord(const Series& series) {
    requireNameAndKey(series);
    for (const auto* text :
         {&series.cover, &series.categoryID, &series.plot, &series.genre, &series.cast,
          &series.director, &series.releaseDate, &series.youtubeTrailer})
        requireText(*text, "an optional text is absent rather than empty");
}

void checkRecord(const SeriesDetail& detail) {
    const QList<SeasonGroup>& seasons = detail.episodesBySeason;
    for (qsizetype i = 0; i < seasons.size(); ++i) {
        // Season numbers must never decrease; equal neighbours pass, so seasons 1, 1, 2 are
        // accepted and 2, 1 aborts.
        require(i == 0 || seasons[i - 1].season <= seasons[i].season, "seasons come in order");
        for (const Episode& episode : seasons[i].episodes) {
            requireText(episode.id, "an episode id is never empty");
            requireText(episode.title, "an episode title is never empty");
            requireText(episode.containerExtension, "an optional text is absent, not empty");
            requireText(episode.image, "an optional text is absent rather than empty");
        }
    }
}

void checkRecord(const LoginAnswer& answer) {
    const AccountInfo& account = answer.response.userInfo;
    requireText(account.username, "a user name is never empty");
    requireText(account.status, "a status is never empty");
    requireText(account.message, "an optional text is absent rather than empty");
    // An absent expiry date passes; a present one must be a valid date.
    require(!account.expiryDate || account.expiryDate->isValid(), "an expiry date is a date");
}

} // namespace kavo::fuzz
