#pragma once

#include "RecordListModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace kavo {

class LibraryViewModel;

// One series' seasons and episodes, as its detail screen shows them: asked of the panel each
// time the screen calls load(). A late answer for an earlier load, or for a loader that went
// away, changes nothing. Main thread only.
class SeriesDetailLoader : public QObject {
    Q_OBJECT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    // Ids and seasons reach QML as numbers: its tools know no 64-bit integers, and every id a
    // panel gives is well inside a double's exact integers.
    Q_PROPERTY(double seriesID READ seriesID WRITE setSeriesID NOTIFY seriesIDChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The description of the last failure; empty until one. A later success keeps it.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY detailChanged)
    // The seasons in order: roles season, episodeCount.
    Q_PROPERTY(kavo::CatalogListModel* seasons READ seasons CONSTANT)
    Q_PROPERTY(double selectedSeason READ selectedSeason WRITE setSelectedSeason NOTIFY
                   selectedSeasonChanged)
    // The episodes of the season shown: the selected one, or the first when none matches.
    Q_PROPERTY(kavo::CatalogListModel* episodes READ episodes CONSTANT)

public:
    explicit SeriesDetailLoader(QObject* parent = nullptr);

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    qint64 seriesID() const { return m_seriesID; }
    void setSeriesID(qint64 id);
    bool isLoading() const { return m_loading; }
    QString errorMessage() const { return m_errorMessage; }
    bool hasDetail() const { return m_detail.has_value(); }
    const std::optional<SeriesDetail>& detail() const { return m_detail; }
    CatalogListModel* seasons() { return &m_seasons; }
    CatalogListModel* episodes() { return &m_episodes; }
    qint64 selectedSeason() const { return m_selectedSeason; }
    void setSelectedSeason(qint64 season);

    // Asks the panel for the series; loadFinished() tells when the answer was applied.
    Q_INVOKABLE void load();
    QCoro::Task<> loadNow();

signals:
    void libraryChanged();
    void seriesIDChanged();
    void loadingChanged();
    void errorMessageChanged();
    void detailChanged();
    void selectedSeasonChanged();
    void loadFinished();

private:
    void setLoading(bool loading);
    void showSeason();

    QPointer<LibraryViewModel> m_library;
    qint64 m_seriesID = 0;
    bool m_loading = true;
    QString m_errorMessage;
    std::optional<SeriesDetail> m_detail;
    qint64 m_selectedSeason = 0;
    quint64 m_generation = 0;
    RecordListModel<SeasonGroup> m_seasons;
    RecordListModel<Episode> m_episodes;
};

} // namespace kavo
