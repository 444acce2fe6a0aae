/*
 * Keeps a browse tab's visible list in step with its library, kind, category, sort and search.
 * Each setter feeds keyMayHaveChanged, which compares the current FilterKey with the last one and
 * then either runs at once or starts the debounce timer. run copies the library's index, list and
 * store stats and hands them to runFor, a coroutine that filters on a background thread. Every key
 * change and every run increments m_generation, and a finished run is shown only if its number is
 * still the latest. Changing library or kind rebuilds the model through makeModel.
 */
#include "BrowseFilter.h"

#include <QCoroFuture>

namespace kavo::ui {
namespace {

// Builds an empty model of the kind's record type. With a library, rows read its store and turn
// category ids into names through categoryName for this kind; without one, the model gets no
// context.
template <typename Record>
std::unique_ptr<CatalogListModel> listModelFor(LibraryViewModel* library, ContentKind kind) {
    auto model = std::make_unique<RecordListModel<Record>>();
    if (library) {
        model->setContext({&library->store(), [library, kind](const QString& id) {
                               return library->categoryName(kind, id);
                           }});
    }
    return model;
}

} // namespace

BrowseFilter::BrowseFilter(QObject* parent)
    : QObject(parent) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    // The timer going off ends the wait, so the waiting flag is announced before the run it held
    // back.
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        emit waitingForTypingChanged();
        run();
    });
    // A model exists from construction on, so items is never null, even before a library is set.
    makeModel();
}

BrowseFilter::~BrowseFilter() = default;

void BrowseFilter::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    m_library = library;
    emit libraryChanged();
    makeModel();
}

void BrowseFilter::setKind(ContentKind kind) {
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
    makeModel();
}

void BrowseFilter::makeModel() {
    switch (m_kind) {
    case ContentKind::live:
        m_items = listModelFor<LiveChannel>(m_library, m_kind);
        break;
    case ContentKind::movie:
        m_items = listModelFor<Movie>(m_library, m_kind);
        break;
    case ContentKind::series:
        m_items = listModelFor<Series>(m_library, m_kind);
        break;
    }
    // The assignment above destroyed the previous model and its connection, so each new model is
    // connected afresh.
    connect(m_items.get(), &CatalogListModel::countChanged, this, &BrowseFilter::countChanged);
    // Only the library signal for the current kind is watched, so a change to another kind's
    // catalogue does not rerun this filter.
    disconnect(m_listConnection);
    if (m_library) {
        const auto changed = [this] { keyMayHaveChanged(); };
        switch (m_kind) {
        case ContentKind::live:
            m_listConnection =
                connect(m_library, &LibraryViewModel::liveChannelsChanged, this, changed);
            break;
        case ContentKind::movie:
            m_listConnection = connect(m_library, &LibraryViewModel::moviesChanged, this, changed);
            break;
        case ContentKind::series:
            m_listConnection =
                connect(m_library, &LibraryViewModel::seriesListChanged, this, changed);
            break;
        }
    }
    // Clearing m_hasRun makes keyMayHaveChanged run even when the key is unchanged, since the new
    // model is empty until a run fills it.
    m_hasRun = false;
    emit itemsChanged();
    emit countChanged();
    keyMayHaveChanged();
}

void BrowseFilter::setCategory(const QString& category) {
    if (m_category == category)
        return;
    m_category = category;
    emit categoryChanged();
    keyMayHaveChanged();
}

void BrowseFilter::setSort(SortOption sort) {
    if (m_sort == sort)
        return;
    m_sort = sort;
    emit sortChanged();
    keyMayHaveChanged();
}

void BrowseFilter::setSearch(const QString& search) {
    if (m_search == search)
        return;
    m_search = search;
    emit searchChanged();
    keyMayHaveChanged();
}

CatalogListModel* BrowseFilter::categories() const {
    if (!m_library)
        return nullptr;
    switch (m_kind) {
    case ContentKind::live:
        return m_library->liveCategoryModel();
    case ContentKind::movie:
        return m_library->movieCategoryModel();
    case ContentKind::series:
        return m_library->seriesCategoryModel();
    }
    return nullptr;
}

FilterKey BrowseFilter::currentKey() const {
    // The full list's size is part of the key, so a catalogue of a different length gives a new
    // key and a rerun.
    qsizetype size = 0;
    if (m_library) {
        switch (m_kind) {
        case ContentKind::live:
            size = m_library->liveChannels()->size();
            break;
        case ContentKind::movie:
            size = m_library->movies()->size();
            break;
        case ContentKind::series:
            size = m_library->seriesList()->size();
            break;
        }
    }
    // An empty category id becomes nullopt, which stands for all categories.
    return {m_category.isEmpty() ? std::nullopt : std::optional(m_category), m_sort, m_search,
            size};
}

void BrowseFilter::keyMayHaveChanged() {
    const FilterKey key = currentKey();
    // Before the first run on a model, any key goes through; after it, an equal key changes
    // nothing.
    if (m_hasRun && key == m_key)
        return;
    m_key = key;
    m_hasRun = true;
    // A newer key makes any run under way stale, even before the new one starts.
    ++m_generation;
    const bool wasWaiting = m_debounce.isActive();
    // Clearing the search runs at once. Each keystroke restarts the 220 ms single-shot timer, so
    // keys at 0, 100 and 200 ms lead to one run at 420 ms.
    if (key.search.isEmpty()) {
        m_debounce.stop();
        run();
    } else {
        m_debounce.start();
    }
    // The signal fires only when the waiting state flips; a keystroke while already waiting
    // restarts the timer silently.
    if (m_debounce.isActive() != wasWaiting)
        emit waitingForTypingChanged();
}

void BrowseFilter::run() {
    if (!m_library)
        return;
    // This run's own number: any later run or key change increments the counter and makes it
    // stale.
    const quint64 generation = ++m_generation;
    const LocalStore& store = m_library->store();
    // Watch counts and favourites are copied now, so changes to them during the run do not affect
    // it.
    CatalogFilter::Stats stats{store.watchCounts(), store.favoriteKeys()};
    switch (m_kind) {
    case ContentKind::live:
        runFor(this, generation, m_library->channelIndex(), m_library->liveChannels(), m_key,
               std::move(stats));
        break;
    case ContentKind::movie:
        runFor(this, generation, m_library->movieIndex(), m_library->movies(), m_key,
               std::move(stats));
        break;
    case ContentKind::series:
        runFor(this, generation, m_library->seriesIndex(), m_library->seriesList(), m_key,
               std::move(stats));
        break;
    }
}

template <typename Record>
QCoro::Task<> BrowseFilter::runFor(QPointer<BrowseFilter> self, quint64 generation,
                                   IndexedList<Record> list, SharedList<Record> items,
                                   FilterKey key, CatalogFilter::Stats stats) {
    auto positions = co_await CatalogFilter::filterPositionsInBackground(
        std::move(list), key.category, key.search, key.sort, std::move(stats));
    // The filter may have been destroyed, or a newer run or key may exist, while the background
    // work ran; either way the result is dropped.
    if (!self || generation != self->m_generation)
        co_return;
    // A kind change goes through makeModel and keyMayHaveChanged, which increments the generation,
    // so a result that gets here was started for the current model's record type.
    static_cast<RecordListModel<Record>&>(*self->m_items)
        .setView(items, std::make_shared<const CatalogFilter::Positions>(std::move(positions)));
    emit self->updated();
}

} // namespace kavo::ui
