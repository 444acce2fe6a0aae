/*
 * Publishes the selected server's catalogue to the QML list models and keeps it current through
 * coroutines. A start shows the server's cache from loadCachedCatalog and then runs a quiet
 * fetchCatalog, or runs a visible fetchCatalog when there is no cache. Each run records
 * m_serverEpoch and the object through a QPointer before it awaits, and drops its result once
 * useServer has bumped the epoch or the object is gone. Snapshots are indexed on a worker by
 * buildCatalogIndex, which is given the current catalogue so that unchanged lists keep their
 * identity. setCatalog then notifies only the models whose lists changed and recomputes the
 * favourites.
 */
#include "LibraryViewModel.h"

#include "model/Background.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QLoggingCategory>
#include <QThreadPool>

namespace kavo {
namespace {

// Diagnostics, off unless asked for (QT_LOGGING_RULES="kavo.library.debug=true").
Q_LOGGING_CATEGORY(libraryLog, "kavo.library", QtInfoMsg)

const QString loggingIn = QStringLiteral("جارٍ تسجيل الدخول…");
const QString fetchingCategories = QStringLiteral("جلب التصنيفات…");
const QString fetchingChannels = QStringLiteral("جلب القنوات المباشرة…");
const QString fetchingMovies = QStringLiteral("جلب الأفلام…");
const QString fetchingSeries = QStringLiteral("جلب المسلسلات…");

// Made in a plain function, outside the coroutine that awaits it.
QFuture<CatalogIndex> buildInBackground(CatalogSnapshot snapshot, bool removeRepeats,
                                        CatalogIndex current) {
    // The lambda owns the snapshot and the current catalogue by value, so both stay alive after
    // the calling coroutine suspends.
    return runInBackground(
        [snapshot = std::move(snapshot), removeRepeats, current = std::move(current)] {
            return buildCatalogIndex(snapshot, removeRepeats, current);
        });
}

// Copies the record at the stored position, or gives nullopt when the id is not indexed. Example:
// with channelByID holding 7→3, the id 7 gives (*list)[3].
template <typename T>
std::optional<T> at(const SharedList<T>& list, const QHash<qint64, qsizetype>& positions,
                    qint64 id) {
    const auto found = positions.constFind(id);
    if (found == positions.cend())
        return std::nullopt;
    return (*list)[*found];
}

// The favourites are few and the lists long: look the favourites up rather than scan the list.
template <typename T>
QList<T> favoritesOf(const SharedList<T>& list, const QHash<qint64, qsizetype>& positions,
                     ContentKind kind, const LocalStore& store) {
    // Favourite keys that do not parse, that are of another kind, or whose id is not in this
    // server's lists are skipped.
    std::vector<qsizetype> found;
    for (const QString& key : store.favoriteKeys()) {
        const auto item = parseContentKey(key);
        if (!item || item->kind != kind)
            continue;
        const auto position = positions.constFind(item->id);
        if (position != positions.cend())
            found.push_back(*position);
    }
    // Sorting the positions puts the favourites in list order, whatever order the store keeps the
    // keys in.
    std::sort(found.begin(), found.end());
    QList<T> favorites;
    favorites.reserve(qsizetype(found.size()));
    for (const qsizetype position : found)
        favorites.append((*list)[position]);
    return favorites;
}

template <typename T>
QList<T> valueOr(XtreamResult<QList<T>> result) {
    // A failed request gives an empty list; its error is dropped.
    return result ? *std::move(result) : QList<T>();
}

} // namespace

LibraryViewModel::LibraryViewModel(SettingsStore& settings, LocalStore& store, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_store(store)
    , m_api(AppConfig::empty())
    , m_catalog(CatalogIndex::empty()) {
    // The client and the empty catalogue are set in the initialiser list, so the object is usable
    // with no server. A selected server only replaces the client; no load starts here.
    const auto selected = m_settings.selectedServer();
    if (selected) {
        m_api = XtreamAPI(AppConfig::fromServer(*selected));
        m_currentServerID = selected->id;
    }
    m_liveChannelModel.setItems(m_catalog.liveChannels);
    m_movieModel.setItems(m_catalog.movies);
    m_seriesModel.setItems(m_catalog.seriesList);
    m_liveCategoryModel.setItems(m_catalog.liveCategories);
    m_movieCategoryModel.setItems(m_catalog.movieCategories);
    m_seriesCategoryModel.setItems(m_catalog.seriesCategories);
    m_featuredChannelModel.setItems(m_catalog.featuredChannels);
    m_featuredMovieModel.setItems(m_catalog.featuredMovies);
    m_featuredSeriesModel.setItems(m_catalog.featuredSeries);

    // Rows get the store and a name lookup that captures this, so they read the names of the
    // catalogue current when they ask, not the one current at construction.
    const auto context = [this](ContentKind kind) {
        return RowContext{&m_store,
                          [this, kind](const QString& id) { return categoryName(kind, id); }};
    };
    m_liveChannelModel.setContext(context(ContentKind::live));
    m_featuredChannelModel.setContext(context(ContentKind::live));
    m_favoriteChannelModel.setContext(context(ContentKind::live));
    m_movieModel.setContext(context(ContentKind::movie));
    m_featuredMovieModel.setContext(context(ContentKind::movie));
    m_favoriteMovieModel.setContext(context(ContentKind::movie));
    m_seriesModel.setContext(context(ContentKind::series));
    m_featuredSeriesModel.setContext(context(ContentKind::series));
    m_favoriteSeriesModel.setContext(context(ContentKind::series));
    // A favourites change rebuilds only the three favourites models.
    connect(&m_store, &LocalStore::favoriteKeysChanged, this, &LibraryViewModel::updateFavorites);
}

std::optional<LiveChannel> LibraryViewModel::channel(qint64 id) const {
    return at(m_catalog.liveChannels, m_catalog.channelByID, id);
}

std::optional<Movie> LibraryViewModel::movie(qint64 id) const {
    return at(m_catalog.movies, m_catalog.movieByID, id);
}

std::optional<Series> LibraryViewModel::series(qint64 id) const {
    return at(m_catalog.seriesList, m_catalog.seriesByID, id);
}

QList<LiveChannel> LibraryViewModel::favoriteChannels() const {
    return favoritesOf(m_catalog.liveChannels, m_catalog.channelByID, ContentKind::live, m_store);
}

QList<Movie> LibraryViewModel::favoriteMovies() const {
    return favoritesOf(m_catalog.movies, m_catalog.movieByID, ContentKind::movie, m_store);
}

QList<Series> LibraryViewModel::favoriteSeries() const {
    return favoritesOf(m_catalog.seriesList, m_catalog.seriesByID, ContentKind::series, m_store);
}

void LibraryViewModel::updateFavorites() {
    // Lists are compared by value, so a favourites model whose list came out the same is not
    // reset.
    const auto update = [](auto& model, auto list) {
        if (*model.items() != list)
            model.setItems(shareList(std::move(list)));
    };
    update(m_favoriteChannelModel, favoriteChannels());
    update(m_favoriteMovieModel, favoriteMovies());
    update(m_favoriteSeriesModel, favoriteSeries());
}

QUrl LibraryViewModel::liveURL(qint64 channelID) const {
    return m_api.liveURL(channelID);
}

QUrl LibraryViewModel::movieURL(qint64 movieID) const {
    const auto found = movie(movieID);
    // movieURL needs the whole record, so an id missing from the current list gives an empty QUrl;
    // liveURL above takes the id alone.
    return found ? m_api.movieURL(*found) : QUrl();
}

QUrl LibraryViewModel::episodeURL(const QString& episodeID,
                                  const QString& containerExtension) const {
    // Only the id and, when given, the extension are set; an empty extension leaves the Episode's
    // default.
    Episode episode;
    episode.id = episodeID;
    if (!containerExtension.isEmpty())
        episode.containerExtension = containerExtension;
    return m_api.episodeURL(episode);
}

QVariantMap LibraryViewModel::channelRecord(qint64 id) const {
    const auto found = channel(id);
    return found ? recordMap(*found) : QVariantMap();
}

QVariantMap LibraryViewModel::movieRecord(qint64 id) const {
    const auto found = movie(id);
    return found ? recordMap(*found) : QVariantMap();
}

QVariantMap LibraryViewModel::seriesRecord(qint64 id) const {
    const auto found = series(id);
    return found ? recordMap(*found) : QVariantMap();
}

QString LibraryViewModel::categoryName(ContentKind kind, const QString& categoryID) const {
    switch (kind) {
    case ContentKind::live:
        // QHash::value gives an empty QString for an unknown id.
        return m_catalog.liveCatName.value(categoryID);
    case ContentKind::movie:
        return m_catalog.movieCatName.value(categoryID);
    case ContentKind::series:
        return m_catalog.seriesCatName.value(categoryID);
    }
    // Reached only by a kind outside the three cases.
    return {};
}

QVariant LibraryViewModel::accountValue() const {
    return m_account ? QVariant::fromValue(*m_account) : QVariant();
}

// Static, so it touches the model only through `self` after the await; the member-function pointer
// picks which finished signal to emit.
QCoro::Task<> LibraryViewModel::report(QPointer<LibraryViewModel> self, QCoro::Task<> action,
                                       void (LibraryViewModel::*finished)()) {
    co_await std::move(action);
    if (self)
        emit(self->*finished)();
}

void LibraryViewModel::requestStart() {
    // The request functions drop the task; the finished signal is the caller's only notice that it
    // ended.
    report(this, startIfNeeded(), &LibraryViewModel::startFinished);
}

void LibraryViewModel::requestRetry() {
    report(this, retry(), &LibraryViewModel::retryFinished);
}

void LibraryViewModel::requestSwitchServer(const QUuid& serverID) {
    for (const ServerConfig& server : m_settings.servers()) {
        if (server.id == serverID) {
            report(this, switchServer(server), &LibraryViewModel::switchServerFinished);
            return;
        }
    }
}

void LibraryViewModel::requestSync() {
    report(this, syncSelectedServer(), &LibraryViewModel::syncFinished);
}

QCoro::Task<> LibraryViewModel::startIfNeeded() {
    const QPointer self(this);
    // Joins a run already started for the current epoch: it waits for startRunEnded and checks
    // again, because that signal may come from a run of an older epoch. After a server switch the
    // epochs differ, so a new run starts even while an old one is still going.
    while (m_startingEpoch == m_serverEpoch) {
        co_await qCoro(this, &LibraryViewModel::startRunEnded);
        if (!self)
            co_return;
    }
    const quint64 epoch = m_serverEpoch;
    m_startingEpoch = epoch;
    co_await startOnce();
    if (!self)
        co_return;
    // Cleared only if no newer run has claimed it meanwhile. Example: run A sets 3, callers B and
    // C wait; A ends, resets and emits; B claims 3, and startOnce returns at once because the
    // phase is ready.
    if (m_startingEpoch == epoch)
        m_startingEpoch.reset();
    // Not reached when the object is gone, since nobody is left to wake.
    emit startRunEnded();
}

QCoro::Task<> LibraryViewModel::startOnce() {
    // A catalogue already shown is not reloaded; switchServer sets the phase to idle so that this
    // check lets a new start through.
    if (m_phase.kind == LoadPhase::Kind::ready)
        co_return;
    if (!m_settings.selectedServer()) {
        resetCatalog();
        setPhase(LoadPhase::failed(noServersMessage));
        co_return;
    }
    const QPointer self(this);
    const quint64 epoch = m_serverEpoch;
    const bool cached = co_await loadCachedCatalog();
    if (!self || epoch != m_serverEpoch)
        co_return; // gone, or another server took over; it starts on its own
    if (!cached) {
        co_await retry();
        co_return;
    }
    // A cache shown at start counts as current data; the quiet refresh behind it replaces it if
    // the panel answers.
    setUsingCachedData(false);
    setPhase(LoadPhase::ready());
    // Nobody waits for the refresh; it ends on its own.
    refreshQuietly();
}

QCoro::Task<> LibraryViewModel::refreshQuietly() {
    const QPointer self(this);
    // The counter lets overlapping quiet refreshes change `refreshing` only on the first start and
    // the last end: 0→1 emits, 1→2 and 2→1 do not, 1→0 emits.
    if (++m_quietRefreshes == 1)
        emit refreshingChanged();
    co_await fetchCatalog(true);
    if (self && --m_quietRefreshes == 0)
        emit refreshingChanged();
}

QCoro::Task<> LibraryViewModel::retry() {
    if (!m_settings.selectedServer()) {
        resetCatalog();
        setPhase(LoadPhase::failed(noServersMessage));
        co_return;
    }
    co_await fetchCatalog(false);
}

// `silent` leaves the phase alone, so a quiet refresh changes nothing on screen until it
// publishes. Login comes first, then the three category lists, then live channels, movies and
// series one after another; the first failure skips every later step.
QCoro::Task<> LibraryViewModel::fetchCatalog(bool silent) {
    const QPointer self(this);
    const quint64 epoch = m_serverEpoch;
    // Each request uses the client of the moment; once it has been replaced, or the model is
    // gone, the run ends without publishing, storing or showing anything.
    const auto stale = [&] { return !self || epoch != m_serverEpoch; };
    std::optional<XtreamError> failure;

    if (!silent)
        setPhase(LoadPhase::loading(0.05, loggingIn));
    auto login = co_await m_api.login();
    if (stale())
        co_return;

    CatalogSnapshot snapshot;
    if (login) {
        snapshot.account = *login;
        if (!silent)
            setPhase(LoadPhase::loading(0.15, fetchingCategories));
        // All three category requests are made before the first one is awaited.
        auto liveCategories = m_api.fetch<Category>(XtreamAction::liveCategories);
        auto movieCategories = m_api.fetch<Category>(XtreamAction::movieCategories);
        auto seriesCategories = m_api.fetch<Category>(XtreamAction::seriesCategories);
        // A category list that fails is an empty list; it never stops the load.
        snapshot.liveCategories = valueOr(co_await std::move(liveCategories));
        snapshot.movieCategories = valueOr(co_await std::move(movieCategories));
        snapshot.seriesCategories = valueOr(co_await std::move(seriesCategories));
        if (stale())
            co_return;
    } else {
        failure = login.error();
    }

    if (!failure) {
        if (!silent)
            setPhase(LoadPhase::loading(0.35, fetchingChannels));
        auto live = co_await m_api.fetch<LiveChannel>(XtreamAction::liveStreams);
        if (stale())
            co_return;
        if (live)
            snapshot.liveChannels = *std::move(live);
        else
            failure = live.error();
    }
    if (!failure) {
        if (!silent)
            setPhase(LoadPhase::loading(0.6, fetchingMovies));
        auto movies = co_await m_api.fetch<Movie>(XtreamAction::movieStreams);
        if (stale())
            co_return;
        if (movies)
            snapshot.movies = *std::move(movies);
        else
            failure = movies.error();
    }
    if (!failure) {
        if (!silent)
            setPhase(LoadPhase::loading(0.85, fetchingSeries));
        auto series = co_await m_api.fetch<Series>(XtreamAction::series);
        if (stale())
            co_return;
        if (series)
            snapshot.seriesList = *std::move(series);
        else
            failure = series.error();
    }

    // A quiet refresh that fails keeps what is shown. A visible one falls back to the cache,
    // marked as cached data, and reports the error only when there is no cache.
    if (failure) {
        // Nothing of the failed run is shown or stored.
        if (silent) {
            qCDebug(libraryLog).noquote() << "quiet refresh failed:" << failure->description();
            co_return;
        }
        const bool cached = co_await loadCachedCatalog();
        if (stale())
            co_return;
        if (cached) {
            setUsingCachedData(true);
            setPhase(LoadPhase::ready());
        } else {
            setPhase(LoadPhase::failed(failure->description()));
        }
        co_return;
    }

    // The account is copied before the snapshot is moved into the worker.
    const std::optional<AccountInfo> account = snapshot.account;
    // removeRepeats is true for panel data. The cache is written from the published lists, so a
    // cached snapshot is already free of repeats and is built with false.
    CatalogIndex built = co_await buildInBackground(std::move(snapshot), true, m_catalog);
    if (stale())
        co_return;
    setAccount(account);
    setCatalog(std::move(built));
    setUsingCachedData(false);
    setPhase(LoadPhase::ready());

    // Without a server id there is nowhere to store the catalogue; it stays on screen only.
    if (!m_currentServerID)
        co_return;
    // Built from the lists just published, so the cache holds exactly what is shown, repeats
    // already removed.
    CatalogSnapshot published{*m_catalog.liveChannels,
                              *m_catalog.movies,
                              *m_catalog.seriesList,
                              *m_catalog.liveCategories,
                              *m_catalog.movieCategories,
                              *m_catalog.seriesCategories,
                              m_account};
    co_await m_store.saveCatalog(std::move(published), *m_currentServerID);
}

QCoro::Task<bool> LibraryViewModel::loadCachedCatalog() {
    if (!m_currentServerID)
        co_return false;
    const QPointer self(this);
    const quint64 epoch = m_serverEpoch;
    CatalogSnapshot snapshot = co_await m_store.loadCatalog(*m_currentServerID);
    // An empty stored catalogue counts as no cache, which sends the caller to a full download.
    if (!self || epoch != m_serverEpoch || !snapshot.hasContent())
        co_return false;
    const std::optional<AccountInfo> account = snapshot.account;
    CatalogIndex built = co_await buildInBackground(std::move(snapshot), false, m_catalog);
    if (!self || epoch != m_serverEpoch)
        co_return false;
    setCatalog(std::move(built));
    // The account is set only when the cache holds one, so a cache without one does not clear an
    // account already known.
    if (account)
        setAccount(account);
    co_return true;
}

QCoro::Task<> LibraryViewModel::switchServer(ServerConfig server) {
    // The order matters: useServer bumps the epoch, which ends every run still working for the old
    // server, before the catalogue is cleared and the phase set to idle so that startOnce does not
    // see ready.
    m_settings.setSelectedServerID(server.id);
    useServer(server);
    resetCatalog();
    setPhase(LoadPhase::idle());
    co_await startIfNeeded();
}

QCoro::Task<> LibraryViewModel::syncSelectedServer() {
    const auto selected = m_settings.selectedServer();
    if (!selected) {
        useServer(std::nullopt);
        resetCatalog();
        setPhase(LoadPhase::failed(noServersMessage));
        co_return;
    }
    // Already on the selected server: nothing to do, and the catalogue shown stays.
    if (m_currentServerID == selected->id)
        co_return;
    co_await switchServer(*selected);
}

void LibraryViewModel::useServer(const std::optional<ServerConfig>& server) {
    m_api = XtreamAPI(server ? AppConfig::fromServer(*server) : AppConfig::empty());
    // Every client replacement bumps the epoch, even for the same server, so runs started earlier
    // drop their results.
    ++m_serverEpoch;
    emit apiChanged();
    const std::optional<QUuid> id = server ? std::optional(server->id) : std::nullopt;
    if (m_currentServerID != id) {
        m_currentServerID = id;
        emit currentServerIDChanged();
    }
}

void LibraryViewModel::resetCatalog() {
    setCatalog(CatalogIndex::empty());
    setAccount(std::nullopt);
    setUsingCachedData(false);
}

void LibraryViewModel::setPhase(const LoadPhase& phase) {
    // Each setter emits only on a real change, so repeated calls with one value stay quiet.
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

void LibraryViewModel::setUsingCachedData(bool value) {
    if (m_usingCachedData == value)
        return;
    m_usingCachedData = value;
    emit usingCachedDataChanged();
}

void LibraryViewModel::setAccount(const std::optional<AccountInfo>& account) {
    if (m_account == account)
        return;
    m_account = account;
    emit accountChanged();
}

void LibraryViewModel::setCatalog(CatalogIndex catalog) {
    // The old catalogue is kept until the comparisons below are done. Lists are compared as shared
    // pointers, so a list that buildCatalogIndex reused from the current catalogue counts as
    // unchanged and its model is not reset.
    CatalogIndex old = std::move(m_catalog);
    m_catalog = std::move(catalog);
    // Each list notifies only when it was replaced by a different one.
    const auto replace = [](auto& previous, const auto& current, auto& model, auto signal) {
        if (previous != current) {
            model.setItems(current);
            signal();
        }
    };
    replace(old.liveCategories, m_catalog.liveCategories, m_liveCategoryModel,
            [this] { emit liveCategoriesChanged(); });
    replace(old.movieCategories, m_catalog.movieCategories, m_movieCategoryModel,
            [this] { emit movieCategoriesChanged(); });
    replace(old.seriesCategories, m_catalog.seriesCategories, m_seriesCategoryModel,
            [this] { emit seriesCategoriesChanged(); });
    replace(old.liveChannels, m_catalog.liveChannels, m_liveChannelModel,
            [this] { emit liveChannelsChanged(); });
    replace(old.movies, m_catalog.movies, m_movieModel, [this] { emit moviesChanged(); });
    replace(old.seriesList, m_catalog.seriesList, m_seriesModel,
            [this] { emit seriesListChanged(); });
    replace(old.featuredChannels, m_catalog.featuredChannels, m_featuredChannelModel,
            [this] { emit featuredChannelsChanged(); });
    replace(old.featuredMovies, m_catalog.featuredMovies, m_featuredMovieModel,
            [this] { emit featuredMoviesChanged(); });
    replace(old.featuredSeries, m_catalog.featuredSeries, m_featuredSeriesModel,
            [this] { emit featuredSeriesChanged(); });
    // New categories can rename rows without changing the item lists, so the item, featured and
    // favourite models of that kind re-read their names.
    if (old.liveCategories != m_catalog.liveCategories) {
        m_liveChannelModel.categoryNamesChanged();
        m_featuredChannelModel.categoryNamesChanged();
        m_favoriteChannelModel.categoryNamesChanged();
    }
    if (old.movieCategories != m_catalog.movieCategories) {
        m_movieModel.categoryNamesChanged();
        m_featuredMovieModel.categoryNamesChanged();
        m_favoriteMovieModel.categoryNamesChanged();
    }
    if (old.seriesCategories != m_catalog.seriesCategories) {
        m_seriesModel.categoryNamesChanged();
        m_featuredSeriesModel.categoryNamesChanged();
        m_favoriteSeriesModel.categoryNamesChanged();
    }
    // Favourites are rebuilt because they are looked up by position in lists that may have
    // changed.
    updateFavorites();
    // The worker gets a copy of the catalogue, but copies of IndexedList share one Data block, so
    // the keys it makes also serve the main thread's copy.
    QThreadPool::globalInstance()->start([catalog = m_catalog] { prepareSearchKeys(catalog); });
}

} // namespace kavo
