/*
 * A QML list model of WatchedItem rows that shows either continue-watching or history, chosen by
 * `selection`. It holds the resolved rows in m_items and exposes them through roles. It rebuilds
 * them whenever the library, the selection, the catalogue or the store's lists change.
 */
#pragma once

#include "WatchedItems.h"
#include "library/LibraryViewModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The continue-watching row or the history list of the library's store, joined with the
// catalogue on screen; follows both as they change.
class WatchedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(Selection selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // ContinueWatching, the default, uses the limited continue-watching rules, while History lists
    // every resolvable entry.
    enum Selection { ContinueWatching, History };
    Q_ENUM(Selection)

    enum Role {
        // The roles are numbered consecutively from Qt::UserRole; roleNames maps each one to its
        // QML name.
        IdentityRole = Qt::UserRole,
        KindRole,
        ContentIDRole,
        TitleRole,
        ImageURLRole,
        BadgeRole,
        FractionRole,
        ShowsProgressRole,
    };

    explicit WatchedListModel(QObject* parent = nullptr);

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    Selection selection() const { return m_selection; }
    void setSelection(Selection selection);
    // Always equals rowCount() for the invalid root index.
    int count() const { return int(m_items.size()); }
    const QList<WatchedItem>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void libraryChanged();
    void selectionChanged();
    void countChanged();

private:
    void update();

    QPointer<LibraryViewModel> m_library;
    Selection m_selection = ContinueWatching;
    QList<WatchedItem> m_items;
    // Connections to the current library and its store, kept so that setLibrary can disconnect
    // them.
    QList<QMetaObject::Connection> m_connections;
};

} // namespace kavo::ui
