/*
 * Implements the lazy parts of IndexedList. One shared Data block holds the fixed items and, next
 * to each derived table, a once_flag, so the first caller on any thread builds that table and
 * every later caller and every copy reads the same result. Orders are vectors of positions into
 * the items, made by a stable sort so ties keep list order.
 */
#include "IndexedList.h"

#include "TextOrder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>
#include <optional>

namespace kavo {
namespace {

// The date each kind is ordered by for newest; series use their last-modified time.
std::optional<double> date(const LiveChannel& channel) {
    return channel.addedTimestamp;
}
std::optional<double> date(const Movie& movie) {
    return movie.addedTimestamp;
}
std::optional<double> date(const Series& series) {
    return series.lastModified;
}

// What "newest" sorts by. The id stands in for a missing date, and for one that is not a
// number, which has no place in an order.
template <typename Record>
double dateKey(const Record& record) {
    const std::optional<double> value = date(record);
    // Example: an item with no date and id 42 gets the key 42.0, so it sorts among dated items by
    // its id.
    return value && !std::isnan(*value) ? *value : double(record.id);
}

// Returns 0 to size-1 sorted by `less` over positions; stable_sort keeps equal items in list
// order, so a given list always gives the same order.
template <typename Less>
std::vector<qsizetype> stableOrder(qsizetype size, Less less) {
    std::vector<qsizetype> positions(static_cast<size_t>(size));
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    std::stable_sort(positions.begin(), positions.end(), less);
    return positions;
}

// Example: the keys b, a, b give the positions 1, 0, 2; the two b's keep their list order.
std::vector<qsizetype> textOrder(const QList<QString>& keys) {
    return stableOrder(keys.size(), [&keys](qsizetype a, qsizetype b) {
        return compareCodePoints(keys[a], keys[b]) < 0;
    });
}

} // namespace

// items is const, and each table is written only inside its own call_once and only read after
// that, so copies on several threads share it without further locking.
template <typename Record>
struct IndexedList<Record>::Data {
    explicit Data(QList<Record> list)
        : items(std::move(list)) {}

    const QList<Record> items;

    std::once_flag keysOnce;
    QList<QString> matchKeys;
    std::once_flag categoriesOnce;
    QHash<QString, std::vector<qsizetype>> categoryMembers;
    std::once_flag nameOnce;
    std::vector<qsizetype> nameOrder;
    std::once_flag categoryOnce;
    std::vector<qsizetype> categoryOrder;
    std::once_flag newestOnce;
    std::vector<qsizetype> newestOrder;
};

template <typename Record>
IndexedList<Record>::IndexedList()
    : IndexedList(QList<Record>()) {}

template <typename Record>
IndexedList<Record>::IndexedList(QList<Record> items)
    : m_data(std::make_shared<Data>(std::move(items))) {}

template <typename Record>
const QList<Record>& IndexedList<Record>::items() const {
    return m_data->items;
}

template <typename Record>
const QList<QString>& IndexedList<Record>::matchKeys() const {
    Data& data = *m_data;
    std::call_once(data.keysOnce, [&data] {
        data.matchKeys.reserve(data.items.size());
        for (const Record& item : data.items)
            data.matchKeys.append(canonicalText(item.searchKey));
    });
    return data.matchKeys;
}

template <typename Record>
std::span<const qsizetype> IndexedList<Record>::categoryMembers(const QString& id) const {
    Data& data = *m_data;
    std::call_once(data.categoriesOnce, [&data] {
        // An item with no category id belongs to no member list.
        for (qsizetype i = 0; i < data.items.size(); ++i) {
            if (const auto& category = data.items[i].categoryID)
                data.categoryMembers[*category].push_back(i);
        }
    });
    const auto found = data.categoryMembers.constFind(id);
    if (found == data.categoryMembers.constEnd())
        return {};
    // The span points into the hash's vector, which is never changed again once the call_once has
    // run.
    return *found;
}

template <typename Record>
const std::vector<qsizetype>& IndexedList<Record>::nameOrder() const {
    // Taken before nameOnce so the keys' own call_once runs first; the sort then compares
    // canonical keys, not raw search keys.
    const QList<QString>& keys = matchKeys();
    Data& data = *m_data;
    std::call_once(data.nameOnce, [&data, &keys] { data.nameOrder = textOrder(keys); });
    return data.nameOrder;
}

template <typename Record>
const std::vector<qsizetype>& IndexedList<Record>::categoryOrder() const {
    Data& data = *m_data;
    std::call_once(data.categoryOnce, [&data] {
        QList<QString> ids;
        ids.reserve(data.items.size());
        for (const Record& item : data.items)
            ids.append(canonicalText(item.categoryID.value_or(QString())));
        data.categoryOrder = textOrder(ids);
    });
    return data.categoryOrder;
}

template <typename Record>
const std::vector<qsizetype>& IndexedList<Record>::newestOrder() const {
    Data& data = *m_data;
    std::call_once(data.newestOnce, [&data] {
        std::vector<double> dates;
        dates.reserve(size_t(data.items.size()));
        for (const Record& item : data.items)
            dates.push_back(dateKey(item));
        // Greater-than puts larger keys first; equal keys keep list order.
        data.newestOrder = stableOrder(data.items.size(), [&dates](qsizetype a, qsizetype b) {
            return dates[size_t(a)] > dates[size_t(b)];
        });
    });
    return data.newestOrder;
}

// The member definitions exist only in this file; these instantiations back the extern
// declarations for the three record kinds.
template class IndexedList<LiveChannel>;
template class IndexedList<Movie>;
template class IndexedList<Series>;

} // namespace kavo
