/*
 * Reads the preference values and per-server JSON cache files left by earlier versions and writes
 * them into the database. importLegacyData runs importInto inside one pool write, and only if that
 * write does not throw does it set the done flag and delete the cache directory. importInto does
 * nothing when the server table already has rows; otherwise it writes the servers, then
 * favourites, then merged watch entries, then each server's cached catalogue. A server list or
 * dictionary with one malformed element is dropped whole, while favourites skip bad items one by
 * one.
 */
#include "LegacyImport.h"

#include "CatalogCache.h"
#include "DatabaseRecords.h"
#include "ServerRows.h"
#include "StoreLog.h"
#include "WatchEntry.h"
#include "model/CatalogDecoding.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace kavo::db {
namespace {

const QString doneKey = QStringLiteral("pel.migratedToSQLite.v1");

// Any element that is not an object or fails to decode discards the whole list, so a partial
// server list is never imported.
QList<ServerConfig> legacyServers(const QSettings& preferences) {
    const QJsonDocument document =
        QJsonDocument::fromJson(preferences.value(QStringLiteral("pel.servers")).toByteArray());
    if (!document.isArray())
        return {};
    QList<ServerConfig> servers;
    for (const QJsonValue& value : document.array()) {
        const auto server = serverConfigFromJson(value.toObject());
        if (!value.isObject() || !server)
            return {};
        servers.append(*server);
    }
    return servers;
}

QStringList legacyFavorites(const QSettings& preferences) {
    const QVariant value = preferences.value(QStringLiteral("pel.favorites"));
    // A one-element list may come back from the preferences file as a plain text.
    if (value.typeId() == QMetaType::QString)
        return {value.toString()};
    QStringList texts;
    // Non-text items are skipped one by one; a value that is neither text nor a list gives an
    // empty list.
    for (const QVariant& item : value.toList()) {
        if (item.typeId() == QMetaType::QString)
            texts.append(item.toString());
    }
    return texts;
}

bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& value) {
    return isInteger(value) || value.typeId() == QMetaType::Double ||
           value.typeId() == QMetaType::Float;
}

// A dictionary counts only when every value has the required type.
QVariantMap legacyDictionary(const QSettings& preferences, const QString& key,
                             bool (*hasType)(const QVariant&)) {
    const QVariantMap dictionary = preferences.value(key).toMap();
    for (const QVariant& value : dictionary) {
        if (!hasType(value))
            return {};
    }
    return dictionary;
}

QByteArray readCacheFile(const QDir& directory, const ServerConfig& server, const char* list) {
    // For list "movies" the file is uuidText(id) + "_movies.json"; a missing or unreadable file
    // gives empty bytes.
    QFile file(directory.filePath(uuidText(server.id) + u'_' + QLatin1String(list) +
                                  QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

template <typename T>
QList<T> decodedOrEmpty(Decoded<QList<T>> decoded) {
    // A failed decode counts as an empty list, so one bad file does not stop the rest of the
    // snapshot.
    return decoded ? *std::move(decoded) : QList<T>();
}

std::optional<CatalogSnapshot> legacySnapshot(const QDir& directory, const ServerConfig& server) {
    const auto file = [&](const char* list) { return readCacheFile(directory, server, list); };
    CatalogSnapshot snapshot;
    snapshot.liveChannels = decodedOrEmpty(decodeLiveChannels(file("live_channels")));
    snapshot.movies = decodedOrEmpty(decodeMovies(file("movies")));
    snapshot.seriesList = decodedOrEmpty(decodeSeriesList(file("series")));
    // Categories and account are read only when hasContent() accepts the lists; otherwise the
    // server gets no cached catalogue at all.
    if (!snapshot.hasContent())
        return std::nullopt;
    snapshot.liveCategories = decodedOrEmpty(decodeCategories(file("live_categories")));
    snapshot.movieCategories = decodedOrEmpty(decodeCategories(file("movie_categories")));
    snapshot.seriesCategories = decodedOrEmpty(decodeCategories(file("series_categories")));
    if (auto login = decodeLoginAnswer(file("account")))
        snapshot.account = login->response.userInfo;
    return snapshot;
}

void importInto(Connection& db, QSettings& preferences, const QDir& cache) {
    // Existing servers mean the database is already populated, so nothing is overwritten; the
    // caller still sets the done flag afterwards.
    if (!isEmpty<DBServer>(db))
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<ServerConfig> servers = legacyServers(preferences);
    writeServers(db, servers, now);

    auto saveFavorite = saver<DBFavorite>(db);
    for (const QString& key : legacyFavorites(preferences)) {
        if (const auto item = parseContentKey(key))
            saveFavorite({rawValue(item->kind), item->id, now});
    }

    const QVariantMap counts =
        legacyDictionary(preferences, QStringLiteral("pel.watchCounts"), isInteger);
    const QVariantMap times =
        legacyDictionary(preferences, QStringLiteral("pel.lastWatched"), isNumber);
    const QVariantMap fractions =
        legacyDictionary(preferences, QStringLiteral("pel.resume"), isNumber);
    // The union of all three dictionaries' keys, so an item found in only one still gets an entry,
    // with 0 for the values it lacks.
    QSet<QString> keys;
    for (const QVariantMap* dictionary : {&counts, &times, &fractions}) {
        for (auto it = dictionary->keyBegin(); it != dictionary->keyEnd(); ++it)
            keys.insert(*it);
    }
    auto saveEntry = saver<DBWatchEntry>(db);
    for (const QString& key : keys) {
        const auto item = parseContentKey(key);
        if (!item)
            continue;
        const DBWatchEntry entry{key,
                                 rawValue(item->kind),
                                 item->id,
                                 counts.value(key).toLongLong(),
                                 times.value(key).toDouble(),
                                 fractions.value(key).toDouble()};
        // An entry with all three values zero is not stored, the same rule
        // LocalStore::writeThrough uses to delete a row; for example "movie:42" with only a count
        // of 3 is saved as {3, 0, 0}.
        if (entry.watchCount != 0 || entry.lastWatchedAt != 0 || entry.resumeFraction != 0)
            saveEntry(entry);
    }

    for (const ServerConfig& server : servers) {
        if (const auto snapshot = legacySnapshot(cache, server))
            writeCatalog(db, *snapshot, uuidText(server.id));
    }
}

} // namespace

void importLegacyData(DatabasePool& pool, QSettings& preferences, const QString& cachesDirectory) {
    if (preferences.value(doneKey).toBool())
        return;
    // The legacy cache is the "PELCache" subdirectory of cachesDirectory.
    const QDir cache(QDir(cachesDirectory).filePath(QStringLiteral("PELCache")));
    try {
        pool.write([&](Connection& db) { importInto(db, preferences, cache); });
    } catch (const std::exception& error) {
        logStoreFailure(dbLog(), "[Kavo] importing the old local data failed: ", error);
        return;
    }
    preferences.setValue(doneKey, true);
    // The flag is synced to storage before the cache is removed, so a crash in between cannot
    // leave the cache gone and the flag unsaved.
    preferences.sync();
    QDir(cache).removeRecursively();
}

} // namespace kavo::db
