#pragma once

#include "CatalogIndex.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

namespace kavo {

// What QML views show of a list of records: one row per record, one role per field, named as
// the field. The list is replaced whole when the library publishes a new one.
class CatalogListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

signals:
    void countChanged();
};

// The roles of a record type: a name and how to read it from a record.
template <typename T>
struct RecordRole {
    QByteArray name;
    std::function<QVariant(const T&)> value;
};

template <typename T>
std::vector<RecordRole<T>> recordRoles();

template <typename T>
class RecordListModel final : public CatalogListModel {
public:
    explicit RecordListModel(QObject* parent = nullptr)
        : CatalogListModel(parent)
        , m_roles(recordRoles<T>())
        , m_items(shareList(QList<T>())) {}

    const SharedList<T>& items() const { return m_items; }

    void setItems(const SharedList<T>& items) {
        if (items == m_items)
            return;
        const bool countChanges = items->size() != m_items->size();
        beginResetModel();
        m_items = items;
        endResetModel();
        if (countChanges)
            emit countChanged();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_items->size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int column = role - Qt::UserRole;
        if (!checkIndex(index,
                        CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
            column < 0 || column >= int(m_roles.size()))
            return {};
        return m_roles[size_t(column)].value((*m_items)[index.row()]);
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (size_t i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + int(i), m_roles[i].name);
        return names;
    }

private:
    std::vector<RecordRole<T>> m_roles;
    SharedList<T> m_items;
};

template <>
std::vector<RecordRole<Category>> recordRoles<Category>();
template <>
std::vector<RecordRole<LiveChannel>> recordRoles<LiveChannel>();
template <>
std::vector<RecordRole<Movie>> recordRoles<Movie>();
template <>
std::vector<RecordRole<Series>> recordRoles<Series>();

} // namespace kavo
