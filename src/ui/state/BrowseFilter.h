#pragma once

#include "library/CatalogFilter.h"
#include "library/FilterKey.h"
#include "library/LibraryViewModel.h"
#include "library/RecordListModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kavo::ui {

// The visible list of a browse tab: the library's channels, films or series of one category,
// matching the typed search, in the chosen order. It is worked out on the thread pool each
// time the key (category, order, search, size of the full list) changes — at once, or 220 ms
// after the last keystroke while there is a search — and only the latest run is shown.
// Favourites and play counts are read when a run starts; changing them alone reorders nothing.
class BrowseFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    // ContentKind.Live, Movie or Series; set once, when the filter is made.
    Q_PROPERTY(kavo::ContentKind kind READ kind WRITE setKind NOTIFY kindChanged)
    // The selected category's id; empty for all categories.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(kavo::sorting::SortOption sort READ sort WRITE setSort NOTIFY sortChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // The visible list.
    Q_PROPERTY(kavo::CatalogListModel* items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // A search was typed and the pause after it has not passed yet.
    Q_PROPERTY(bool waitingForTyping READ isWaitingForTyping NOTIFY waitingForTypingChanged)
    // The kind's categories, for the chips.
    Q_PROPERTY(kavo::CatalogListModel* categories READ categories NOTIFY itemsChanged)

public:
    static constexpr int debounceMs = 220;

    explicit BrowseFilter(QObject* parent = nullptr);
    ~BrowseFilter() override;

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    ContentKind kind() const { return m_kind; }
    void setKind(ContentKind kind);
    QString category() const { return m_category; }
    void setCategory(const QString& category);
    SortOption sort() const { return m_sort; }
    void setSort(SortOption sort);
    QString search() const { return m_search; }
    void setSearch(const QString& search);
    CatalogListModel* items() const { return m_items.get(); }
    int count() const { return m_items ? m_items->rowCount() : 0; }
    bool isWaitingForTyping() const { return m_debounce.isActive(); }
    CatalogListModel* categories() const;

    // The key of the list shown, or of the run that will replace it.
    const FilterKey& key() const { return m_key; }

signals:
    void libraryChanged();
    void kindChanged();
    void itemsChanged();
    void categoryChanged();
    void sortChanged();
    void searchChanged();
    void countChanged();
    void waitingForTypingChanged();
    // A run's result is shown.
    void updated();

private:
    FilterKey currentKey() const;
    // The key may have changed: run at once, or after the pause in typing.
    void keyMayHaveChanged();
    void run();
    template <typename Record>
    static QCoro::Task<> runFor(QPointer<BrowseFilter> self, quint64 generation,
                                IndexedList<Record> list, SharedList<Record> items, FilterKey key,
                                CatalogFilter::Stats stats);
    // A new visible list for the kind, empty until the next run.
    void makeModel();

    QPointer<LibraryViewModel> m_library;
    ContentKind m_kind = ContentKind::movie;
    QString m_category;
    SortOption m_sort = SortOption::name;
    QString m_search;
    FilterKey m_key;
    bool m_hasRun = false;
    quint64 m_generation = 0;
    QTimer m_debounce;
    // A RecordListModel of the kind's records.
    std::unique_ptr<CatalogListModel> m_items;
    QMetaObject::Connection m_listConnection;
};

} // namespace kavo::ui
