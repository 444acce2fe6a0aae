#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kavo::bench {

// The records' search keys side by side, so a floor pays for the substring test alone.
template <typename Record>
QList<QString> keysOf(const QList<Record>& records) {
    QList<QString> keys;
    keys.reserve(records.size());
    for (const Record& record : records)
        keys.append(record.searchKey);
    return keys;
}

// The raw filter floor: a plain substring search in each key, stopping after `limit` hits as
// the global search does.
qsizetype scanKeys(const QList<QString>& keys, const QString& needle, qsizetype limit);

// How many keys contain `needle`.
qsizetype keysContaining(const QList<QString>& keys, const QString& needle);

// The common search, taken from the panel's own titles: of the words of three letters or more
// that whole titles use most nearly one time in twenty-five, the one that the most nearly
// that share of the film keys contain, and at least one key of `categoryKeys` (so a
// category's filtered page is not empty).
std::optional<QString> commonWord(const QList<QString>& movieKeys,
                                  const QList<QString>& categoryKeys);

} // namespace kavo::bench
