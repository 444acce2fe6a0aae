/*
 * Implements the lookups, per-item roles and role tables behind the catalogue list models. `get`
 * and `rowOf` read rows only through the model's virtual `rowCount`, `idAt`, `data` and
 * `roleNames`. `ItemRoles` listens to the local store's favourite and resume signals and turns
 * each changed key into `dataChanged` on the matching rows. It finds those rows through an
 * id-to-row hash that is built lazily and dropped by `forgetRows` when the list is replaced. The
 * `recordRoles` specialisations give one role per described field, except `SeasonGroup`, which
 * gets two computed roles.
 */
#include "RecordListModel.h"

#include "model/RecordFields.h"
#include "persistence/LocalStore.h"
#include "persistence/WatchEntry.h"

namespace kavo {

// The keys come from `roleNames`, so an item list's map also carries `isFavorite`,
// `resumeFraction` and `categoryName`.
QVariantMap CatalogListModel::get(int row) const {
    QVariantMap map;
    if (row < 0 || row >= rowCount())
        return map;
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> names = roleNames();
    for (auto name = names.begin(); name != names.end(); ++name)
        map.insert(QString::fromUtf8(name.value()), data(at, name.key()));
    return map;
}

// The double from QML is truncated to `qint64`. A list without numeric ids returns `nullopt` from
// `idAt`, which never equals `wanted`, so the answer there is always -1.
int CatalogListModel::rowOf(double id, int hint) const {
    const auto wanted = qint64(id);
    const int rows = rowCount();
    if (hint >= 0 && hint < rows && idAt(hint) == wanted)
        return hint;
    for (int row = 0; row < rows; ++row) {
        if (idAt(row) == wanted)
            return row;
    }
    return -1;
}

ItemRoles::ItemRoles(CatalogListModel& model, ContentKind kind)
    : m_model(model)
    , m_kind(kind) {}

// The old connections go first, so a second call leaves the previous store no longer signalling
// this list. The model is the context object, so the connections end with it. Category names are
// refreshed last because the new lookup may name categories differently.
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

// With no store, an item reads as not favourite with fraction 0.0. The category name is empty when
// the record has no category id or no lookup is set.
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

// On an empty list nothing is emitted, since `index(rows - 1)` would be `index(-1)`.
void ItemRoles::categoryNamesChanged() {
    const int rows = m_model.rowCount();
    if (rows > 0)
        emit m_model.dataChanged(m_model.index(0), m_model.index(rows - 1),
                                 {CatalogListModel::CategoryNameRole});
}

// Keys that fail to parse or belong to another content kind are ignored.
void ItemRoles::itemChanged(const QString& key, int role) {
    const auto item = parseContentKey(key);
    if (!item || item->kind != m_kind)
        return;
    // `idAt` always holds a value here: `ItemRoles` exists only for channels, films and series,
    // whose rows carry numeric ids.
    if (!m_rowsByID) {
        m_rowsByID.emplace();
        const int rows = m_model.rowCount();
        m_rowsByID->reserve(rows);
        for (int row = 0; row < rows; ++row)
            m_rowsByID->insert(*m_model.idAt(row), row);
    }
    // The same id may sit on several rows. `QMultiHash` keeps a key's entries adjacent after
    // `constFind`, so the loop stops at the first different key.
    for (auto it = m_rowsByID->constFind(item->id);
         it != m_rowsByID->cend() && it.key() == item->id; ++it) {
        const QModelIndex index = m_model.index(it.value());
        emit m_model.dataChanged(index, index, {role});
    }
}
namespace {

// An empty optional becomes a null `QVariant`, which is how an absent field reaches QML.
template <typename V>
QVariant variant(const std::optional<V>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
template <typename V>
QVariant variant(const V& value) {
    return QVariant::fromValue(value);
}

// One role per field of the record's description, named as the field, in its order.
template <typename Record>
std::vector<RecordRole<Record>> describedRoles() {
    std::vector<RecordRole<Record>> roles;
    fields::forEachFieldIndex<Record>([&](auto index) {
        // `index` is a compile-time constant, so `field` is a constexpr reference. The lambda
        // therefore needs no capture and converts to `RecordRole`'s plain function pointer.
        constexpr const auto& field = fields::fieldAt<Record, index>;
        roles.push_back(
            {field.name, [](const Record& record) { return variant(record.*field.member); }});
    });
    return roles;
}

} // namespace

template <>
std::vector<RecordRole<Category>> recordRoles<Category>() {
    return describedRoles<Category>();
}

template <>
std::vector<RecordRole<LiveChannel>> recordRoles<LiveChannel>() {
    return describedRoles<LiveChannel>();
}

template <>
std::vector<RecordRole<Movie>> recordRoles<Movie>() {
    return describedRoles<Movie>();
}

template <>
std::vector<RecordRole<Series>> recordRoles<Series>() {
    return describedRoles<Series>();
}

template <>
std::vector<RecordRole<Episode>> recordRoles<Episode>() {
    return describedRoles<Episode>();
}

template <>
std::vector<RecordRole<SeasonGroup>> recordRoles<SeasonGroup>() {
    // Seasons have no field description; the count is read from `episodes.size()`.
    return {
        {"season", [](const SeasonGroup& group) { return QVariant(group.season); }},
        {"episodeCount", [](const SeasonGroup& group) { return QVariant(group.episodes.size()); }}};
}

} // namespace kavo
