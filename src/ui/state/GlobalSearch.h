#pragma once

#include "library/CatalogFilter.h"
#include "library/LibraryViewModel.h"
#include "library/RecordListModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The home screen's search across live channels, films and series. The typed text becomes
// the query 250 ms after the last keystroke (at once when it is cleared); each query is
// searched on the thread pool, and only the newest query's hits are shown. The previous hits
// stay until the new ones arrive. A new catalogue is searched again with the same query.
class GlobalSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    // The text in the field, on every keystroke.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // What is searched: the text once typing paused; empty while the rows show.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(bool waitingForTyping READ isWaitingForTyping NOTIFY waitingForTypingChanged)
    Q_PROPERTY(kavo::CatalogListModel* channels READ channels CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* movies READ movies CONSTANT)
    Q_PROPERTY(kavo::CatalogListModel* series READ series CONSTANT)
    // The hits shown came from this query; empty before the first hits arrive.
    Q_PROPERTY(QString resultsQuery READ resultsQuery NOTIFY resultsChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY resultsChanged)

public:
    static constexpr int debounceMs = 250;

    explicit GlobalSearch(QObject* parent = nullptr);

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    QString search() const { return m_search; }
    void setSearch(const QString& search);
    QString query() const { return m_query; }
    bool isWaitingForTyping() const { return m_debounce.isActive(); }
    CatalogListModel* channels() { return &m_channels; }
    CatalogListModel* movies() { return &m_movies; }
    CatalogListModel* series() { return &m_series; }
    QString resultsQuery() const { return m_resultsQuery; }
    bool hasResults() const;

    const CatalogFilter::SearchHits& hits() const { return m_hits; }

signals:
    void libraryChanged();
    void searchChanged();
    void queryChanged();
    void waitingForTypingChanged();
    void resultsChanged();

private:
    void setQuery(const QString& query);
    void run();
    static QCoro::Task<> runSearch(QPointer<GlobalSearch> self, quint64 generation, QString query,
                                   IndexedList<LiveChannel> channels, IndexedList<Movie> movies,
                                   IndexedList<Series> series);
    void show(const QString& query, CatalogFilter::SearchHits hits);

    QPointer<LibraryViewModel> m_library;
    QString m_search;
    QString m_query;
    QString m_resultsQuery;
    quint64 m_generation = 0;
    QTimer m_debounce;
    CatalogFilter::SearchHits m_hits;
    RecordListModel<LiveChannel> m_channels;
    RecordListModel<Movie> m_movies;
    RecordListModel<Series> m_series;
    QList<QMetaObject::Connection> m_libraryConnections;
};

} // namespace kavo::ui
