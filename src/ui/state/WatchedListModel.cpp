/*
 * Exposes one of the library store's two watch lists to QML, resolved against the catalogue
 * through the shared WatchedItems functions. setLibrary subscribes to the three catalogue signals
 * and the store's two list signals, and each of them runs update(). update rebuilds the whole
 * list, and the view sees a change only when the result differs. Changing the library or the
 * selection also rebuilds at once, so the rows never wait for a later signal.
 */
#include "WatchedListModel.h"

#include "HomeRules.h"

namespace kavo::ui {

WatchedListModel::WatchedListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void WatchedListModel::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    // The old library's five connections are dropped first, so a replaced library can no longer
    // trigger updates.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_library = library;
    if (library) {
        const auto changed = [this] { update(); };
        for (auto signal : {&LibraryViewModel::liveChannelsChanged,
                            &LibraryViewModel::moviesChanged, &LibraryViewModel::seriesListChanged})
            m_connections.append(connect(library, signal, this, changed));
        // The store's signals are watched as well as the catalogue's, because a row depends on
        // both: a new watch entry and a newly loaded film can each add a row.
        LocalStore* store = &library->store();
        m_connections.append(connect(store, &LocalStore::continueWatchingChanged, this, changed));
        m_connections.append(connect(store, &LocalStore::historyChanged, this, changed));
    }
    emit libraryChanged();
    // Runs even when `library` is null, which empties the list.
    update();
}

void WatchedListModel::setSelection(Selection selection) {
    if (m_selection == selection)
        return;
    m_selection = selection;
    emit selectionChanged();
    update();
}

// With no library the new list is empty. If the list is unchanged, nothing is reset and no signal
// is sent, so frequent catalogue signals cost views nothing.
void WatchedListModel::update() {
    QList<WatchedItem> items;
    if (m_library) {
        const CatalogLookup lookup = CatalogLookup::of(*m_library);
        const LocalStore& store = m_library->store();
        items = m_selection == ContinueWatching ? continueItems(store.continueWatching(), lookup)
                                                : historyItems(store.history(), lookup);
    }
    if (items == m_items)
        return;
    // This is measured before the move; countChanged only fires when the number of rows differs,
    // not when rows are only replaced.
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int WatchedListModel::rowCount(const QModelIndex& parent) const {
    // The model is flat, so any valid parent has no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant WatchedListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WatchedItem& item = m_items[index.row()];
    switch (role) {
    case IdentityRole:
        return item.identity();
    case KindRole:
        return int(item.kind);
    case ContentIDRole:
        return item.contentID;
    // DisplayRole and TitleRole give the same text.
    case Qt::DisplayRole:
    case TitleRole:
        return item.title;
    case ImageURLRole:
        // A missing image becomes an invalid QVariant rather than an empty string.
        return item.imageURL ? QVariant(*item.imageURL) : QVariant();
    case BadgeRole:
        return kindBadge(item.kind);
    case FractionRole:
        return item.fraction;
    case ShowsProgressRole:
        return showsProgress(item.fraction);
    default:
        return {};
    }
}

QHash<int, QByteArray> WatchedListModel::roleNames() const {
    return {{IdentityRole, "identity"},   {KindRole, "kind"},
            {ContentIDRole, "contentID"}, {TitleRole, "title"},
            {ImageURLRole, "imageURL"},   {BadgeRole, "badge"},
            {FractionRole, "fraction"},   {ShowsProgressRole, "showsProgress"}};
}

} // namespace kavo::ui
