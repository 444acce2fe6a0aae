#pragma once

#include "CatalogIndex.h"
#include "LoadPhase.h"
#include "RecordListModel.h"
#include "api/XtreamAPI.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace kavo {

// The catalogue on screen: the selected server's lists, categories and account, what is
// derived from them, and how far loading has come. It shows the server's cached copy at once
// and refreshes it quietly, downloads with visible progress when there is no cache, falls
// back to the cache (marked offline) when the panel cannot be reached, and follows the
// settings store when the selected server changes. One per process, on the main thread.
class LibraryViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(kavo::LoadPhase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool usingCachedData READ usingCachedData NOTIFY usingCachedDataChanged)
    // A quiet refresh of the catalogue on screen is under way.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
    // The account of the server shown (an AccountInfo), or null while none is known.
    Q_PROPERTY(QVariant account READ accountValue NOTIFY accountChanged)
    Q_PROPERTY(QUuid currentServerID READ currentServerIDOrNull NOTIFY currentServerIDChanged)
    Q_PROPERTY(kavo::CatalogListModel* liveChannelModel READ liveChannelModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* movieModel READ movieModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* seriesModel READ seriesModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* liveCategoryModel READ liveCategoryModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* movieCategoryModel READ movieCategoryModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* seriesCategoryModel READ seriesCategoryModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* featuredChannelModel READ featuredChannelModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* featuredMovieModel READ featuredMovieModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* featuredSeriesModel READ featuredSeriesModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* favoriteChannelModel READ favoriteChannelModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* favoriteMovieModel READ favoriteMovieModel CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* favoriteSeriesModel READ favoriteSeriesModel CONSTANT)

public:
    static inline const QString noServersMessage = QStringLiteral("لا توجد خوادم متاحة حالياً.");

    LibraryViewModel(SettingsStore& settings, LocalStore& store, QObject* parent = nullptr);

    const LoadPhase& phase() const { return m_phase; }
    bool usingCachedData() const { return m_usingCachedData; }
    bool isRefreshing() const { return m_quietRefreshes > 0; }
    const std::optional<AccountInfo>& account() const { return m_account; }
    const std::optional<QUuid>& currentServerID() const { return m_currentServerID; }
    const XtreamAPI& api() const { return m_api; }
    // Where the favourites and plays the lists are marked with live.
    LocalStore& store() const { return m_store; }

    // The lists as published; each is replaced whole, never changed in place.
    const SharedList<LiveChannel>& liveChannels() const { return m_catalog.liveChannels; }
    const SharedList<Movie>& movies() const { return m_catalog.movies; }
    const SharedList<Series>& seriesList() const { return m_catalog.seriesList; }
    const SharedList<Category>& liveCategories() const { return m_catalog.liveCategories; }
    const SharedList<Category>& movieCategories() const { return m_catalog.movieCategories; }
    const SharedList<Category>& seriesCategories() const { return m_catalog.seriesCategories; }
    const SharedList<LiveChannel>& featuredChannels() const { return m_catalog.featuredChannels; }
    const SharedList<Movie>& featuredMovies() const { return m_catalog.featuredMovies; }
    const SharedList<Series>& featuredSeries() const { return m_catalog.featuredSeries; }

    // The same lists prepared for the catalogue filter, to hand to its background runs.
    const IndexedList<LiveChannel>& channelIndex() const { return m_catalog.channelIndex; }
    const IndexedList<Movie>& movieIndex() const { return m_catalog.movieIndex; }
    const IndexedList<Series>& seriesIndex() const { return m_catalog.seriesIndex; }

    // Category names by id, per kind; the first of two categories with one id wins.
    const QHash<QString, QString>& liveCatName() const { return m_catalog.liveCatName; }
    const QHash<QString, QString>& movieCatName() const { return m_catalog.movieCatName; }
    const QHash<QString, QString>& seriesCatName() const { return m_catalog.seriesCatName; }

    std::optional<LiveChannel> channel(qint64 id) const;
    std::optional<Movie> movie(qint64 id) const;
    std::optional<Series> series(qint64 id) const;

    // The favourites among the lists, in list order; favourites are shared by all servers.
    QList<LiveChannel> favoriteChannels() const;
    QList<Movie> favoriteMovies() const;
    QList<Series> favoriteSeries() const;

    // Shows the selected server's catalogue unless one is shown: the cache at once with a
    // quiet refresh behind it, or a visible download. A start already under way for the same
    // server is joined rather than run twice.
    QCoro::Task<> startIfNeeded();
    // Downloads the selected server's catalogue with visible progress.
    QCoro::Task<> retry();
    // Selects `server`, clears the catalogue and starts over.
    QCoro::Task<> switchServer(ServerConfig server);
    // Follows the settings store's selection.
    QCoro::Task<> syncSelectedServer();

    // The same actions for QML; each tells its end with its signal.
    Q_INVOKABLE void requestStart();
    Q_INVOKABLE void requestRetry();
    // Does nothing when no server has that id.
    Q_INVOKABLE void requestSwitchServer(const QUuid& serverID);
    Q_INVOKABLE void requestSync();

    // Stream addresses of the server shown; an empty address when none can be made.
    Q_INVOKABLE QUrl liveURL(qint64 channelID) const;
    Q_INVOKABLE QUrl movieURL(qint64 movieID) const;
    Q_INVOKABLE QUrl episodeURL(const QString& episodeID, const QString& containerExtension) const;
    // The name of a category of the given kind; empty when the id names none.
    Q_INVOKABLE QString categoryName(kavo::ContentKind kind, const QString& categoryID) const;
    // A record of the lists by id, its fields by name as list rows show them; empty when the
    // lists hold none (a detail screen opened from history after a refresh, say).
    Q_INVOKABLE QVariantMap channelRecord(qint64 id) const;
    Q_INVOKABLE QVariantMap movieRecord(qint64 id) const;
    Q_INVOKABLE QVariantMap seriesRecord(qint64 id) const;

    CatalogListModel* liveChannelModel() { return &m_liveChannelModel; }
    CatalogListModel* movieModel() { return &m_movieModel; }
    CatalogListModel* seriesModel() { return &m_seriesModel; }
    CatalogListModel* liveCategoryModel() { return &m_liveCategoryModel; }
    CatalogListModel* movieCategoryModel() { return &m_movieCategoryModel; }
    CatalogListModel* seriesCategoryModel() { return &m_seriesCategoryModel; }
    CatalogListModel* featuredChannelModel() { return &m_featuredChannelModel; }
    CatalogListModel* featuredMovieModel() { return &m_featuredMovieModel; }
    CatalogListModel* featuredSeriesModel() { return &m_featuredSeriesModel; }
    CatalogListModel* favoriteChannelModel() { return &m_favoriteChannelModel; }
    CatalogListModel* favoriteMovieModel() { return &m_favoriteMovieModel; }
    CatalogListModel* favoriteSeriesModel() { return &m_favoriteSeriesModel; }

signals:
    void phaseChanged();
    void usingCachedDataChanged();
    void accountChanged();
    void currentServerIDChanged();
    void apiChanged();
    void liveChannelsChanged();
    void moviesChanged();
    void seriesListChanged();
    void liveCategoriesChanged();
    void movieCategoriesChanged();
    void seriesCategoriesChanged();
    void featuredChannelsChanged();
    void featuredMoviesChanged();
    void featuredSeriesChanged();
    void refreshingChanged();
    void startFinished();
    void retryFinished();
    void switchServerFinished();
    void syncFinished();
    // Any start run ended; callers that joined it go on.
    void startRunEnded();

private:
    QCoro::Task<> startOnce();
    QCoro::Task<> fetchCatalog(bool silent);
    QCoro::Task<bool> loadCachedCatalog();
    // Runs the quiet refresh nobody waits for.
    QCoro::Task<> refreshQuietly();
    // Awaits `action`, then emits `finished` unless the model went away meanwhile.
    static QCoro::Task<> report(QPointer<LibraryViewModel> self, QCoro::Task<> action,
                                void (LibraryViewModel::*finished)());
    void updateFavorites();
    void resetCatalog();
    void useServer(const std::optional<ServerConfig>& server);

    void setPhase(const LoadPhase& phase);
    void setUsingCachedData(bool value);
    void setAccount(const std::optional<AccountInfo>& account);
    void setCatalog(CatalogIndex catalog);

    QVariant accountValue() const;
    QUuid currentServerIDOrNull() const { return m_currentServerID.value_or(QUuid()); }

    SettingsStore& m_settings;
    LocalStore& m_store;
    XtreamAPI m_api;
    std::optional<QUuid> m_currentServerID;
    // Changes whenever the panel client is replaced: a download started under another value
    // publishes and stores nothing.
    quint64 m_serverEpoch = 0;
    // The server epoch of the start run under way, if any.
    std::optional<quint64> m_startingEpoch;

    LoadPhase m_phase;
    bool m_usingCachedData = false;
    int m_quietRefreshes = 0;
    std::optional<AccountInfo> m_account;
    CatalogIndex m_catalog;

    RecordListModel<LiveChannel> m_liveChannelModel;
    RecordListModel<Movie> m_movieModel;
    RecordListModel<Series> m_seriesModel;
    RecordListModel<Category> m_liveCategoryModel;
    RecordListModel<Category> m_movieCategoryModel;
    RecordListModel<Category> m_seriesCategoryModel;
    RecordListModel<LiveChannel> m_featuredChannelModel;
    RecordListModel<Movie> m_featuredMovieModel;
    RecordListModel<Series> m_featuredSeriesModel;
    RecordListModel<LiveChannel> m_favoriteChannelModel;
    RecordListModel<Movie> m_favoriteMovieModel;
    RecordListModel<Series> m_favoriteSeriesModel;
};

} // namespace kavo
