#include "RecordListModel.h"

#include "persistence/LocalStore.h"
#include "persistence/WatchEntry.h"

namespace kavo {

ItemRoles::ItemRoles(CatalogListModel& model, ContentKind kind)
    : m_model(model)
    , m_kind(kind) {}

void ItemRoles::setContext(RowContext context) {
    for (const auto& connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_context = std::move(context);
    if (const LocalStore* store = m_context.store) {
        m_connections.append(QObject::connect(
            store, &LocalStore::favoriteChanged, &m_model,
            [this](const QString& key) { itemChanged(key, CatalogListModel::IsFavoriteRole); }));
        m_connections.append(QObject::connect(
            store, &LocalStore::resumeFractionChanged, &m_model, [this](const QString& key) {
                itemChanged(key, CatalogListModel::ResumeFractionRole);
            }));
    }
    categoryNamesChanged();
}

QVariant ItemRoles::value(qint64 id, const std::optional<QString>& categoryID, int role) const {
    switch (role) {
    case CatalogListModel::IsFavoriteRole:
        return m_context.store && m_context.store->isFavorite(m_kind, id);
    case CatalogListModel::ResumeFractionRole:
        return m_context.store ? m_context.store->resumeFraction(m_kind, id) : 0.0;
    case CatalogListModel::CategoryNameRole:
        return categoryID && m_context.categoryName ? m_context.categoryName(*categoryID)
                                                    : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemRoles::roleNames() const {
    return {{CatalogListModel::IsFavoriteRole, "isFavorite"},
            {CatalogListModel::ResumeFractionRole, "resumeFraction"},
            {CatalogListModel::CategoryNameRole, "categoryName"}};
}

void ItemRoles::categoryNamesChanged() {
    const int rows = m_model.rowCount();
    if (rows > 0)
        emit m_model.dataChanged(m_model.index(0), m_model.index(rows - 1),
                                 {CatalogListModel::CategoryNameRole});
}

void ItemRoles::itemChanged(const QString& key, int role) {
    const auto item = parseContentKey(key);
    if (!item || item->kind != m_kind)
        return;
    if (!m_rowsByID) {
        m_rowsByID.emplace();
        const int rows = m_model.rowCount();
        m_rowsByID->reserve(rows);
        for (int row = 0; row < rows; ++row)
            m_rowsByID->insert(idAt(row), row);
    }
    for (auto it = m_rowsByID->constFind(item->id);
         it != m_rowsByID->cend() && it.key() == item->id; ++it) {
        const QModelIndex index = m_model.index(it.value());
        emit m_model.dataChanged(index, index, {role});
    }
}
namespace {

template <typename V>
QVariant variant(const std::optional<V>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
template <typename V>
QVariant variant(const V& value) {
    return QVariant::fromValue(value);
}

} // namespace

// One role per field, named as the field.
#define KAVO_ROLE(Type, field)                                                                     \
    RecordRole<Type> {                                                                             \
#field, [](const Type& record) { return variant(record.field); }                           \
    }

template <>
std::vector<RecordRole<Category>> recordRoles<Category>() {
    return {KAVO_ROLE(Category, id), KAVO_ROLE(Category, name)};
}

template <>
std::vector<RecordRole<LiveChannel>> recordRoles<LiveChannel>() {
    return {KAVO_ROLE(LiveChannel, id),           KAVO_ROLE(LiveChannel, num),
            KAVO_ROLE(LiveChannel, name),         KAVO_ROLE(LiveChannel, searchKey),
            KAVO_ROLE(LiveChannel, icon),         KAVO_ROLE(LiveChannel, categoryID),
            KAVO_ROLE(LiveChannel, epgChannelID), KAVO_ROLE(LiveChannel, addedTimestamp),
            KAVO_ROLE(LiveChannel, hasArchive)};
}

template <>
std::vector<RecordRole<Movie>> recordRoles<Movie>() {
    return {KAVO_ROLE(Movie, id),
            KAVO_ROLE(Movie, name),
            KAVO_ROLE(Movie, searchKey),
            KAVO_ROLE(Movie, icon),
            KAVO_ROLE(Movie, categoryID),
            KAVO_ROLE(Movie, rating),
            KAVO_ROLE(Movie, rating5),
            KAVO_ROLE(Movie, plot),
            KAVO_ROLE(Movie, genre),
            KAVO_ROLE(Movie, cast),
            KAVO_ROLE(Movie, director),
            KAVO_ROLE(Movie, releaseDate),
            KAVO_ROLE(Movie, containerExtension),
            KAVO_ROLE(Movie, youtubeTrailer),
            KAVO_ROLE(Movie, durationMinutes),
            KAVO_ROLE(Movie, addedTimestamp)};
}

template <>
std::vector<RecordRole<Series>> recordRoles<Series>() {
    return {KAVO_ROLE(Series, id),           KAVO_ROLE(Series, name),
            KAVO_ROLE(Series, searchKey),    KAVO_ROLE(Series, cover),
            KAVO_ROLE(Series, categoryID),   KAVO_ROLE(Series, plot),
            KAVO_ROLE(Series, genre),        KAVO_ROLE(Series, cast),
            KAVO_ROLE(Series, director),     KAVO_ROLE(Series, rating),
            KAVO_ROLE(Series, rating5),      KAVO_ROLE(Series, releaseDate),
            KAVO_ROLE(Series, lastModified), KAVO_ROLE(Series, youtubeTrailer)};
}

template <>
std::vector<RecordRole<Episode>> recordRoles<Episode>() {
    return {KAVO_ROLE(Episode, id),
            KAVO_ROLE(Episode, episodeNum),
            KAVO_ROLE(Episode, title),
            KAVO_ROLE(Episode, containerExtension),
            KAVO_ROLE(Episode, durationSeconds),
            KAVO_ROLE(Episode, image)};
}

template <>
std::vector<RecordRole<SeasonGroup>> recordRoles<SeasonGroup>() {
    return {KAVO_ROLE(SeasonGroup, season), {"episodeCount", [](const SeasonGroup& group) {
                                                 return QVariant(group.episodes.size());
                                             }}};
}

#undef KAVO_ROLE

} // namespace kavo
