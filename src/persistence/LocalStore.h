#pragma once

#include "AppDatabase.h"
#include "WatchEntry.h"
#include "model/CatalogSnapshot.h"
#include "model/ContentKind.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <QVariantMap>

namespace kavo {

// What Kavo remembers of the user's viewing, shared by all servers: favourites, play counts,
// last play times and resume positions, each keyed by content key ("movie:42"). They are
// loaded once, observed by the screens, and every change is written through to the database
// before the call returns. The store also keeps each server's cached catalogue in the
// database (no copy in memory). Main thread only.
class LocalStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList favoriteKeys READ favoriteKeyList NOTIFY favoriteKeysChanged)
    Q_PROPERTY(QVariantMap watchCounts READ watchCountMap NOTIFY watchCountsChanged)
    Q_PROPERTY(QVariantMap lastWatched READ lastWatchedMap NOTIFY lastWatchedChanged)
    Q_PROPERTY(QVariantMap resume READ resumeMap NOTIFY resumeChanged)
    Q_PROPERTY(QList<kavo::WatchEntry> history READ history NOTIFY historyChanged)
    Q_PROPERTY(QList<kavo::WatchEntry> continueWatching READ continueWatching NOTIFY
                   continueWatchingChanged)

public:
    explicit LocalStore(AppDatabase& database, QObject* parent = nullptr);
    static LocalStore& shared();

    const QSet<QString>& favoriteKeys() const { return m_favoriteKeys; }
    // Plays per key; every value is at least 1.
    const QHash<QString, qint64>& watchCounts() const { return m_watchCounts; }
    // Last play per key, in seconds since 1970-01-01 UTC.
    const QHash<QString, double>& lastWatched() const { return m_lastWatched; }
    // Where playback stopped per key; resumable (model/ResumeRule.h) once set here.
    const QHash<QString, double>& resume() const { return m_resume; }

    Q_INVOKABLE bool isFavorite(kavo::ContentKind kind, qint64 id) const;
    Q_INVOKABLE void toggleFavorite(kavo::ContentKind kind, qint64 id);
    // A playback of the item started: one more play, now.
    Q_INVOKABLE void markWatched(kavo::ContentKind kind, qint64 id);
    // A position that is not resumable is dropped, so the next playback starts from the
    // beginning.
    Q_INVOKABLE void setResume(kavo::ContentKind kind, qint64 id, double fraction);
    Q_INVOKABLE double resumeFraction(kavo::ContentKind kind, qint64 id) const;

    // The items with a resume position, most recently played first.
    QList<WatchEntry> continueWatching() const;
    // The items ever played, most recently played first.
    QList<WatchEntry> history() const;

    // The cached catalogue of a server; the empty snapshot when there is none or it cannot
    // be read.
    QCoro::Task<CatalogSnapshot> loadCatalog(QUuid serverID);
    // Replaces the server's cached catalogue in one transaction; a failure keeps the previous
    // one whole, is logged, and gives false (the screens ignore it; kavo-cli reports it).
    QCoro::Task<bool> saveCatalog(CatalogSnapshot snapshot, QUuid serverID);
    QCoro::Task<> clearCatalogCache();
    // The same for QML: catalogCacheCleared() tells when it is done.
    Q_INVOKABLE void requestClearCatalogCache();

signals:
    void favoriteKeysChanged();
    // The one item whose favourite mark changed, so a view updates only that item.
    void favoriteChanged(const QString& key);
    void watchCountsChanged();
    void lastWatchedChanged();
    void resumeChanged();
    // The one item whose resume position changed.
    void resumeFractionChanged(const QString& key);
    void historyChanged();
    void continueWatchingChanged();
    void catalogCacheCleared();

private:
    QStringList favoriteKeyList() const;
    QVariantMap watchCountMap() const;
    QVariantMap lastWatchedMap() const;
    QVariantMap resumeMap() const;

    void loadHistory();
    void writeThrough(ContentKind kind, qint64 id);
    QList<WatchEntry> entriesFor(const QHash<QString, double>& keys, bool fractionFromKeys) const;

    AppDatabase& m_database;
    QSet<QString> m_favoriteKeys;
    QHash<QString, qint64> m_watchCounts;
    QHash<QString, double> m_lastWatched;
    QHash<QString, double> m_resume;
    // The time of the most recent play, so that each new one comes after it.
    double m_newestPlay = 0;
};

} // namespace kavo
