/*
 * Fetches one series' detail through the library's API and splits it into a seasons model and an
 * episodes model. `load` starts `loadNow` without waiting for it. `loadNow` bumps a generation
 * counter so that only the newest request's answer is applied, and drops answers for a destroyed
 * loader. On success, the first season is selected and `showSeason` fills the episodes. On
 * failure, only the error text changes and any earlier detail stays. `setSelectedSeason` reruns
 * `showSeason`.
 */
#include "SeriesDetailLoader.h"

#include "LibraryViewModel.h"

namespace kavo {

SeriesDetailLoader::SeriesDetailLoader(QObject* parent)
    : QObject(parent) {}

void SeriesDetailLoader::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    m_library = library;
    emit libraryChanged();
}

void SeriesDetailLoader::setSeriesID(qint64 id) {
    if (m_seriesID == id)
        return;
    m_seriesID = id;
    emit seriesIDChanged();
}

void SeriesDetailLoader::setSelectedSeason(qint64 season) {
    if (m_selectedSeason == season)
        return;
    m_selectedSeason = season;
    emit selectedSeasonChanged();
    showSeason();
}

void SeriesDetailLoader::load() {
    // The coroutine holds a `QPointer`, so after the load resumes it emits only if the loader
    // still exists.
    [](QPointer<SeriesDetailLoader> self) -> QCoro::Task<> {
        co_await self->loadNow();
        if (self)
            emit self->loadFinished();
    }(this);
}

QCoro::Task<> SeriesDetailLoader::loadNow() {
    const QPointer self(this);
    const quint64 generation = ++m_generation;
    setLoading(true);
    if (!m_library) {
        setLoading(false);
        co_return;
    }
    // The client of the moment: a server switch later does not redirect this request.
    const XtreamAPI api = m_library->api();
    auto result = co_await api.seriesInfo(m_seriesID);
    // After the wait, the loader may be gone or a newer load may have started. Either way nothing
    // is touched, and `loading` is left to the newer load.
    if (!self || generation != m_generation)
        co_return;
    if (result) {
        m_detail = *std::move(result);
        const auto& groups = m_detail->episodesBySeason;
        m_seasons.setItems(shareList(groups));
        // The selection is set directly rather than through `setSelectedSeason`, so `showSeason`
        // runs once after both signals.
        m_selectedSeason = groups.isEmpty() ? 0 : groups.first().season;
        emit detailChanged();
        emit selectedSeasonChanged();
        showSeason();
    } else if (result.error().description() != m_errorMessage) {
        m_errorMessage = result.error().description();
        emit errorMessageChanged();
    }
    setLoading(false);
}

void SeriesDetailLoader::setLoading(bool loading) {
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// An unmatched season falls back to the first group; for example, selecting 3 when the seasons are
// 1 and 2 shows season 1. Without a detail the list is empty.
void SeriesDetailLoader::showSeason() {
    QList<Episode> shown;
    if (m_detail && !m_detail->episodesBySeason.isEmpty()) {
        const auto& groups = m_detail->episodesBySeason;
        const auto match = std::find_if(groups.cbegin(), groups.cend(), [this](const auto& group) {
            return group.season == m_selectedSeason;
        });
        shown = (match != groups.cend() ? *match : groups.first()).episodes;
    }
    // The model is reset only when the episodes actually differ.
    if (*m_episodes.items() != shown)
        m_episodes.setItems(shareList(std::move(shown)));
}

} // namespace kavo
