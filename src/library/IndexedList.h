#pragma once

#include "model/Records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace kavo {

// One of the library's full lists together with what filtering it needs: the canonical
// search keys, the items of each category and the three fixed orders. Each is computed the
// first time a filter asks for it and then shared by every copy, so a list published once
// is prepared once. Immutable from the outside and safe to read from any thread; copies
// share everything.
template <typename Record>
class IndexedList {
public:
    IndexedList();
    explicit IndexedList(QList<Record> items);

    const QList<Record>& items() const;
    qsizetype size() const { return items().size(); }

    // Each item's search key in Normalization Form C, in list order.
    const QList<QString>& matchKeys() const;
    // The positions of the items whose category id is `id`, in list order.
    std::span<const qsizetype> categoryMembers(const QString& id) const;
    // All positions in a stable order: ascending by canonical search key, ascending by
    // category id (absent as the empty text), and newest first by date, the id standing in
    // for a missing date. Texts compare by code point.
    const std::vector<qsizetype>& nameOrder() const;
    const std::vector<qsizetype>& categoryOrder() const;
    const std::vector<qsizetype>& newestOrder() const;

private:
    struct Data;
    std::shared_ptr<Data> m_data;
};

extern template class IndexedList<LiveChannel>;
extern template class IndexedList<Movie>;
extern template class IndexedList<Series>;

} // namespace kavo
