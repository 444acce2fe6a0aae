#pragma once

#include "Programme.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace kavo {

struct NowAndNext {
    std::optional<Programme> now;
    std::optional<Programme> next;

    friend bool operator==(const NowAndNext&, const NowAndNext&) = default;
};

// The programmes of every guide channel over a few hours, held in memory so that what is on
// now and next can be told for any number of channels at once. The programmes lie in one
// array, channel after channel, so a look-up is a binary search over a few neighbours.
// Titles only: descriptions are read when a channel's schedule is opened.
class NowNextWindow {
public:
    NowNextWindow() = default;
    // `byChannel`: each channel's programmes that end after `from` and start before `to`, in
    // start order.
    NowNextWindow(const QHash<QString, QList<Programme>>& byChannel, qint64 from, qint64 to);

    qint64 from() const { return m_from; }
    qint64 to() const { return m_to; }
    // Whether the window can tell now and next at `at`.
    bool covers(qint64 at) const { return m_from <= at && at < m_to; }
    bool isEmpty() const { return m_entries.empty(); }

    // A channel's place in the window, to look it up many times; -1 for a channel without
    // programmes.
    int slotOf(const QString& channelKey) const { return m_slots.value(channelKey, -1); }
    // The programme on at `at` and the one after it (or, in a gap, the next one alone).
    NowAndNext at(int slot, qint64 at) const;
    NowAndNext at(const QString& channelKey, qint64 at) const {
        return this->at(slotOf(channelKey), at);
    }

private:
    struct Entry {
        qint64 start;
        qint64 stop;
        qsizetype title;
    };
    Programme programme(const Entry& entry) const;

    std::vector<Entry> m_entries;
    // Per slot: where its programmes begin in m_entries, and where the next slot's begin.
    std::vector<std::pair<size_t, size_t>> m_ranges;
    QList<QString> m_titles;
    QHash<QString, int> m_slots;
    qint64 m_from = 0;
    qint64 m_to = 0;
};

} // namespace kavo
