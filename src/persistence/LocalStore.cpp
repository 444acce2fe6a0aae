/*
 * Keeps favourites and watch history in memory, in a set and hashes keyed by content key, filled
 * once from the database at construction. Each mutating method updates memory and emits the
 * matching signals first, then writes the change through to the database; a failed write is logged
 * and leaves memory ahead of the database. Catalogue reads, writes and clearing are coroutines
 * that hand jobs to the database pool and turn failures into an empty snapshot, false, or nothing.
 */
#include "LocalStore.h"

#include "CatalogCache.h"
#include "DatabaseRecords.h"
#include "StoreLog.h"
#include "model/ResumeRule.h"
#include "model/ServerConfig.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>

namespace kavo {
namespace {

using db::Connection;

// Wall-clock seconds with millisecond precision, the unit lastWatchedAt is stored in.
double secondsNow() {
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// The database jobs are made outside the coroutines that await them.
auto partJob(QString serverID, db::CatalogPart part) {
    // Captures by value, so the job carries its own copies of the server id and part.
    return [serverID, part](Connection& db) { return db::readCatalogPart(db, serverID, part); };
}

auto saveJob(CatalogSnapshot snapshot, QString serverID) {
    return [snapshot, serverID](Connection& db) { db::writeCatalog(db, snapshot, serverID); };
}

auto clearJob() {
    return [](Connection& db) { db::clearCatalogs(db); };
}

template <typename Value>
QVariantMap toVariantMap(const QHash<QString, Value>& values) {
    QVariantMap map;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        map.insert(it.key(), QVariant::fromValue(it.value()));
    return map;
}

} // namespace

LocalStore::LocalStore(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database) {
    loadHistory();
}

LocalStore& LocalStore::shared() {
    // Created on first call and never deleted, so it lives until the process ends.
    static LocalStore* store = new LocalStore(AppDatabase::shared());
    return *store;
}

void LocalStore::loadHistory() {
    struct Rows {
        QList<db::DBFavorite> favorites;
        QList<db::DBWatchEntry> entries;
    };
    Rows rows;
    try {
        // Both tables come from a single read job.
        rows = m_database.dbWriter().read([](Connection& db) {
            return Rows{db::fetchAll<db::DBFavorite>(db), db::fetchAll<db::DBWatchEntry>(db)};
        });
    } catch (const std::exception& error) {
        // An unreadable history starts empty; the database is left as it is.
        logStoreFailure(dbLog(), "[Kavo] favorites and history read failed: ", error);
        return;
    }
    for (const db::DBFavorite& favorite : rows.favorites)
        m_favoriteKeys.insert(favorite.kind + u':' + QString::number(favorite.contentID));
    for (const db::DBWatchEntry& entry : rows.entries) {
        // Zero or negative values are not loaded, so every count held is at least 1 and each map
        // holds only values that are set.
        if (entry.watchCount >= 1)
            m_watchCounts.insert(entry.id, entry.watchCount);
        if (entry.lastWatchedAt > 0) {
            m_lastWatched.insert(entry.id, entry.lastWatchedAt);
            // Starting from the newest stored play makes later plays in this session sort after
            // all stored ones.
            m_newestPlay = std::max(m_newestPlay, entry.lastWatchedAt);
        }
        if (entry.resumeFraction > 0)
            m_resume.insert(entry.id, entry.resumeFraction);
    }
}

bool LocalStore::isFavorite(ContentKind kind, qint64 id) const {
    return m_favoriteKeys.contains(contentKey(kind, id));
}

void LocalStore::toggleFavorite(ContentKind kind, qint64 id) {
    const QString key = contentKey(kind, id);
    // remove() reports whether the key was there, which decides both the new state and which
    // database operation runs.
    const bool wasFavorite = m_favoriteKeys.remove(key);
    if (!wasFavorite)
        m_favoriteKeys.insert(key);
    // Signals go out before the write, so views update even when the write then fails.
    emit favoriteKeysChanged();
    emit favoriteChanged(key);
    try {
        m_database.dbWriter().write([&](Connection& db) {
            if (wasFavorite)
                db::deleteOne<db::DBFavorite>(db, {rawValue(kind), id});
            else
                db::save(db, db::DBFavorite{rawValue(kind), id, QDateTime::currentDateTimeUtc()});
        });
    } catch (const std::exception& error) {
        // Memory keeps the new state; the next launch reads what the database holds.
        logStoreFailure(dbLog(), "[Kavo] favorite write failed: ", error);
    }
}

void LocalStore::markWatched(ContentKind kind, qint64 id) {
    const QString key = contentKey(kind, id);
    m_watchCounts[key] += 1;
    emit watchCountsChanged();
    // Two plays within one clock tick still keep their order: the later one is the newer.
    m_newestPlay = std::max(secondsNow(), m_newestPlay + 0.001);
    m_lastWatched.insert(key, m_newestPlay);
    emit lastWatchedChanged();
    emit historyChanged();
    // Continue-watching is ordered by last play but lists only items with a resume position, so
    // only then does its order change.
    if (m_resume.contains(key))
        emit continueWatchingChanged();
    writeThrough(kind, id);
}

void LocalStore::setResume(ContentKind kind, qint64 id, double fraction) {
    const QString key = contentKey(kind, id);
    bool changed = false;
    // A position that isResumable rejects removes the stored one; changed is true only if there
    // was one to remove.
    if (!isResumable(fraction)) {
        changed = m_resume.remove(key);
    } else if (m_resume.value(key, -1) != fraction) {
        m_resume.insert(key, fraction);
        changed = true;
    }
    if (changed) {
        emit resumeChanged();
        emit resumeFractionChanged(key);
        emit continueWatchingChanged();
        // History entries carry the fraction, so history changes only when the item has been
        // played.
        if (m_lastWatched.contains(key))
            emit historyChanged();
    }
    writeThrough(kind, id);
}

double LocalStore::resumeFraction(ContentKind kind, qint64 id) const {
    return m_resume.value(contentKey(kind, id), 0);
}

void LocalStore::writeThrough(ContentKind kind, qint64 id) {
    const QString key = contentKey(kind, id);
    // Collects the key's current values from all three hashes; a missing value is 0.
    const db::DBWatchEntry entry{key,
                                 rawValue(kind),
                                 id,
                                 m_watchCounts.value(key, 0),
                                 m_lastWatched.value(key, 0),
                                 m_resume.value(key, 0)};
    try {
        m_database.dbWriter().write([&](Connection& db) {
            // All three zero means nothing is left to remember, so the row is deleted rather than
            // stored, for example after dropping the only resume position of an item never marked
            // watched.
            if (entry.watchCount != 0 || entry.lastWatchedAt != 0 || entry.resumeFraction != 0)
                db::save(db, entry);
            else
                db::deleteOne<db::DBWatchEntry>(db, {key});
        });
    } catch (const std::exception& error) {
        // Memory keeps the new values until the next successful write of this key.
        logStoreFailure(dbLog(), "[Kavo] history write failed: ", error);
    }
}

// Walks one hash and looks up the other value elsewhere: with fractionFromKeys, keys is the resume
// map and the time comes from m_lastWatched; otherwise keys is m_lastWatched and the fraction
// comes from m_resume.
QList<WatchEntry> LocalStore::entriesFor(const QHash<QString, double>& keys,
                                         bool fractionFromKeys) const {
    QList<WatchEntry> entries;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const auto item = parseContentKey(it.key());
        // Keys that parseContentKey rejects are left out of the list.
        if (!item)
            continue;
        const double fraction = fractionFromKeys ? it.value() : m_resume.value(it.key(), 0);
        const double last = fractionFromKeys ? m_lastWatched.value(it.key(), 0) : it.value();
        entries.append({item->kind, item->id, fraction, last});
    }
    // Newest first; an item never played has time 0 and goes last, and stable_sort keeps equal
    // times in hash iteration order.
    std::stable_sort(entries.begin(), entries.end(), [](const WatchEntry& a, const WatchEntry& b) {
        return a.lastWatched > b.lastWatched;
    });
    return entries;
}

QList<WatchEntry> LocalStore::continueWatching() const {
    return entriesFor(m_resume, true);
}

QList<WatchEntry> LocalStore::history() const {
    return entriesFor(m_lastWatched, false);
}

QCoro::Task<CatalogSnapshot> LocalStore::loadCatalog(QUuid serverID) {
    // Two connections read the two halves of the catalogue at once.
    try {
        db::DatabasePool& pool = m_database.dbWriter();
        const QString id = uuidText(serverID);
        // Each job reads one half of the catalogue, and joinCatalogParts merges the two results
        // into one snapshot.
        co_return co_await pool.asyncReadTogether(partJob(id, db::CatalogPart::first),
                                                  partJob(id, db::CatalogPart::second),
                                                  &db::joinCatalogParts);
    } catch (const std::exception& error) {
        logStoreFailure(dbLog(), "[Kavo] catalog read failed: ", error);
    }
    // Reached only after a caught failure; the empty snapshot stands for "nothing cached".
    co_return CatalogSnapshot{};
}

QCoro::Task<bool> LocalStore::saveCatalog(CatalogSnapshot snapshot, QUuid serverID) {
    try {
        // The snapshot is moved into the job, and the job then runs on the pool's writer.
        co_await m_database.dbWriter().asyncWrite(saveJob(std::move(snapshot), uuidText(serverID)));
    } catch (const std::exception& error) {
        logStoreFailure(dbLog(), "[Kavo] catalog write failed: ", error);
        co_return false;
    }
    co_return true;
}

QCoro::Task<> LocalStore::clearCatalogCache() {
    try {
        co_await m_database.dbWriter().asyncWrite(clearJob());
    } catch (const std::exception& error) {
        logStoreFailure(dbLog(), "[Kavo] clearing the catalog failed: ", error);
    }
}

void LocalStore::requestClearCatalogCache() {
    // The coroutine holds a QPointer, so if the store is destroyed while clearing, the signal is
    // not emitted on a dead object.
    [](QPointer<LocalStore> self) -> QCoro::Task<> {
        co_await self->clearCatalogCache();
        if (self)
            emit self->catalogCacheCleared();
    }(this);
}

QStringList LocalStore::favoriteKeyList() const {
    return QStringList(m_favoriteKeys.cbegin(), m_favoriteKeys.cend());
}

QVariantMap LocalStore::watchCountMap() const {
    return toVariantMap(m_watchCounts);
}

QVariantMap LocalStore::lastWatchedMap() const {
    return toVariantMap(m_lastWatched);
}

QVariantMap LocalStore::resumeMap() const {
    return toVariantMap(m_resume);
}

} // namespace kavo
