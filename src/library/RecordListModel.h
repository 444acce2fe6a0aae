#pragma once

#include "CatalogIndex.h"
#include "model/ContentKind.h"

#include <QAbstractListModel>
#include <QMultiHash>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace kavo {

class LocalStore;

// What QML views show of a list of records: one row per record, one role per field, named as
// the field. The list is replaced whole when the library publishes a new one. A model may
// also show a view of a list: the records at given positions, in their order, without copies.
//
// Lists of channels, films and series also carry what the user did with each item and the
// name of its category; those roles change in place, row by row, without resetting the model.
class CatalogListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The roles beside the record's fields.
    enum ExtraRole {
        IsFavoriteRole = Qt::UserRole + 256,
        ResumeFractionRole,
        CategoryNameRole,
    };
    Q_ENUM(ExtraRole)

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    // A row's roles by name, for a screen that keeps the record it opened; empty past the end.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The row of the channel, film or series `id` now: `hint` when that row still holds it,
    // else the first that does; -1 when none does. For a screen that remembered a row while
    // the list may have changed under it.
    Q_INVOKABLE int rowOf(double id, int hint = -1) const;
    // The id of the record at a valid row; none for lists without numeric ids.
    virtual std::optional<qint64> idAt(int row) const = 0;

signals:
    void countChanged();
};

// The roles of a record type: a name and how to read it from a record.
template <typename T>
struct RecordRole {
    QByteArray name;
    QVariant (*value)(const T&);
};

template <typename T>
std::vector<RecordRole<T>> recordRoles();

// A record's fields by name, as its list rows show them; an absent value is null.
template <typename T>
QVariantMap recordMap(const T& record) {
    QVariantMap map;
    for (const RecordRole<T>& role : recordRoles<T>())
        map.insert(QString::fromUtf8(role.name), role.value(record));
    return map;
}

// Which kind of content a record type is; none for categories.
template <typename T>
constexpr std::optional<ContentKind> contentKindOf() {
    if constexpr (std::is_same_v<T, LiveChannel>)
        return ContentKind::live;
    else if constexpr (std::is_same_v<T, Movie>)
        return ContentKind::movie;
    else if constexpr (std::is_same_v<T, Series>)
        return ContentKind::series;
    else
        return std::nullopt;
}

// Where the extra roles of an item list come from.
struct RowContext {
    const LocalStore* store = nullptr;
    // The name of a category id of the list's kind; empty when it has none.
    std::function<QString(const QString& categoryID)> categoryName;
};

// The non-template part of an item list's extra roles: watching the store and finding rows.
class ItemRoles {
public:
    ItemRoles(CatalogListModel& model, ContentKind kind);

    void setContext(RowContext context);
    const RowContext& context() const { return m_context; }
    ContentKind kind() const { return m_kind; }
    QVariant value(qint64 id, const std::optional<QString>& categoryID, int role) const;
    QHash<int, QByteArray> roleNames() const;

    // The list changed: rows are looked up afresh.
    void forgetRows() { m_rowsByID.reset(); }
    // Every row's category name may have changed.
    void categoryNamesChanged();

private:
    void itemChanged(const QString& key, int role);

    CatalogListModel& m_model;
    ContentKind m_kind;
    RowContext m_context;
    QList<QMetaObject::Connection> m_connections;
    // Built the first time one item changes, until the list changes.
    mutable std::optional<QMultiHash<qint64, int>> m_rowsByID;
};

template <typename T>
class RecordListModel final : public CatalogListModel {
public:
    explicit RecordListModel(QObject* parent = nullptr)
        : CatalogListModel(parent)
        , m_roles(recordRoles<T>())
        , m_items(shareList(QList<T>())) {
        if constexpr (contentKindOf<T>().has_value())
            m_itemRoles.emplace(*this, *contentKindOf<T>());
    }

    using Positions = std::vector<qsizetype>;

    const SharedList<T>& items() const { return m_items; }
    const T& record(int row) const {
        return (*m_items)[m_positions ? (*m_positions)[size_t(row)] : row];
    }

    void setItems(const SharedList<T>& items) { setView(items, nullptr); }

    // The records of `items` at `positions`; every record in order when there are none.
    void setView(const SharedList<T>& items, std::shared_ptr<const Positions> positions) {
        if (items == m_items && positions == m_positions)
            return;
        const int oldCount = rowCount();
        beginResetModel();
        m_items = items;
        m_positions = std::move(positions);
        if (m_itemRoles)
            m_itemRoles->forgetRows();
        endResetModel();
        if (rowCount() != oldCount)
            emit countChanged();
    }

    // Channels, films and series only.
    void setContext(RowContext context) {
        if (m_itemRoles)
            m_itemRoles->setContext(std::move(context));
    }
    void categoryNamesChanged() {
        if (m_itemRoles)
            m_itemRoles->categoryNamesChanged();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return int(m_positions ? m_positions->size() : size_t(m_items->size()));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const T& item = record(index.row());
        const int column = role - Qt::UserRole;
        if (column >= 0 && column < int(m_roles.size()))
            return m_roles[size_t(column)].value(item);
        if constexpr (contentKindOf<T>().has_value())
            return m_itemRoles->value(item.id, item.categoryID, role);
        return {};
    }

    std::optional<qint64> idAt(int row) const override {
        if constexpr (contentKindOf<T>().has_value())
            return record(row).id;
        return std::nullopt;
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (size_t i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + int(i), m_roles[i].name);
        if (m_itemRoles)
            names.insert(m_itemRoles->roleNames());
        return names;
    }

private:
    std::vector<RecordRole<T>> m_roles;
    SharedList<T> m_items;
    std::shared_ptr<const Positions> m_positions;
    std::optional<ItemRoles> m_itemRoles;
};

template <>
std::vector<RecordRole<Category>> recordRoles<Category>();
template <>
std::vector<RecordRole<LiveChannel>> recordRoles<LiveChannel>();
template <>
std::vector<RecordRole<Movie>> recordRoles<Movie>();
template <>
std::vector<RecordRole<Series>> recordRoles<Series>();
template <>
std::vector<RecordRole<Episode>> recordRoles<Episode>();
// A season and the number of its episodes.
template <>
std::vector<RecordRole<SeasonGroup>> recordRoles<SeasonGroup>();

} // namespace kavo
