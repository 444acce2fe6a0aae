/*
 * Turns typed text into a debounced query and searches live channels, films and series with it in
 * the background. setSearch starts or stops the timer. The timeout, or clearing the text, passes
 * the text to setQuery, which reruns only when the query differs. run increments m_generation and
 * starts runSearch, and show loads the newest run's hits into the three list models. Library list
 * signals also call run.
 */
#include "GlobalSearch.h"

#include <QCoroFuture>

namespace kavo::ui {

GlobalSearch::GlobalSearch(QObject* parent)
    : QObject(parent) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        emit waitingForTypingChanged();
        // The query is whatever the field holds when the pause ends, not the text at the keystroke
        // that started the timer.
        setQuery(m_search);
    });
}

void GlobalSearch::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    // The old library's connections are dropped first, so a replaced library no longer triggers
    // searches.
    for (const auto& connection : std::as_const(m_libraryConnections))
        disconnect(connection);
    m_libraryConnections.clear();
    m_library = library;
    if (library) {
        // Each result model gets a context that resolves category ids to names for its own kind.
        const auto context = [library](ContentKind kind) {
            return RowContext{&library->store(), [library, kind](const QString& id) {
                                  return library->categoryName(kind, id);
                              }};
        };
        m_channels.setContext(context(ContentKind::live));
        m_movies.setContext(context(ContentKind::movie));
        m_series.setContext(context(ContentKind::series));
        for (auto signal : {&LibraryViewModel::liveChannelsChanged,
                            &LibraryViewModel::moviesChanged, &LibraryViewModel::seriesListChanged})
            m_libraryConnections.append(connect(library, signal, this, &GlobalSearch::run));
    }
    emit libraryChanged();
    run();
}

void GlobalSearch::setSearch(const QString& search) {
    if (m_search == search)
        return;
    m_search = search;
    emit searchChanged();
    const bool wasWaiting = m_debounce.isActive();
    if (search.isEmpty()) {
        m_debounce.stop();
        // Clearing skips the pause, and the empty query makes run clear the results.
        setQuery(QString());
    } else {
        m_debounce.start();
    }
    if (m_debounce.isActive() != wasWaiting)
        emit waitingForTypingChanged();
}

bool GlobalSearch::hasResults() const {
    return !m_hits.channels.isEmpty() || !m_hits.movies.isEmpty() || !m_hits.series.isEmpty();
}

void GlobalSearch::setQuery(const QString& query) {
    // An unchanged query, such as the same text typed again, does not search again.
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    run();
}

void GlobalSearch::run() {
    // Whatever is under way is stale now.
    const quint64 generation = ++m_generation;
    // With no query or no library, the results are emptied at once with an empty results query,
    // rather than kept.
    if (m_query.isEmpty() || !m_library) {
        show(QString(), {});
        return;
    }
    runSearch(this, generation, m_query, m_library->channelIndex(), m_library->movieIndex(),
              m_library->seriesIndex());
}

QCoro::Task<> GlobalSearch::runSearch(QPointer<GlobalSearch> self, quint64 generation,
                                      QString query, IndexedList<LiveChannel> channels,
                                      IndexedList<Movie> movies, IndexedList<Series> series) {
    CatalogFilter::SearchHits hits = co_await CatalogFilter::searchAllInBackground(
        query, std::move(channels), std::move(movies), std::move(series));
    // The object may be gone, or a newer run may have started; only the latest generation's hits
    // are shown.
    if (!self || generation != self->m_generation)
        co_return;
    self->show(query, std::move(hits));
}

void GlobalSearch::show(const QString& query, CatalogFilter::SearchHits hits) {
    // Identical query and hits leave the models untouched and emit nothing.
    if (query == m_resultsQuery && hits == m_hits)
        return;
    m_resultsQuery = query;
    m_channels.setItems(shareList(hits.channels));
    m_movies.setItems(shareList(hits.movies));
    m_series.setItems(shareList(hits.series));
    // The hits are moved into m_hits only after the models have been filled from its lists.
    m_hits = std::move(hits);
    emit resultsChanged();
}

} // namespace kavo::ui
