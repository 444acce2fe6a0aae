#include "NowNextWindow.h"

#include <algorithm>

namespace kavo {

NowNextWindow::NowNextWindow(const QHash<QString, QList<Programme>>& byChannel, qint64 from,
                             qint64 to)
    : m_from(from)
    , m_to(to) {
    // Guides repeat their titles ("News", "Weather"): each is kept once, which saves memory
    // and keeps the titles a look-up copies close together.
    QHash<QString, qsizetype> titles;
    for (auto channel = byChannel.cbegin(); channel != byChannel.cend(); ++channel) {
        const size_t first = m_entries.size();
        for (const Programme& p : *channel) {
            auto title = titles.constFind(p.title);
            if (title == titles.cend()) {
                title = titles.insert(p.title, m_titles.size());
                m_titles.append(p.title);
            }
            m_entries.push_back({p.start, p.stop, *title});
        }
        m_slots.insert(channel.key(), int(m_ranges.size()));
        m_ranges.emplace_back(first, m_entries.size());
    }
}

Programme NowNextWindow::programme(const Entry& entry) const {
    return {entry.start, entry.stop, m_titles[entry.title], {}, {}};
}

NowAndNext NowNextWindow::at(int slot, qint64 at) const {
    if (slot < 0 || size_t(slot) >= m_ranges.size())
        return {};
    const auto [first, last] = m_ranges[size_t(slot)];
    const auto begin = m_entries.begin() + qsizetype(first);
    const auto end = m_entries.begin() + qsizetype(last);
    // The first programme that starts after `at`; the one before it may be on.
    const auto later = std::upper_bound(
        begin, end, at, [](qint64 moment, const Entry& e) { return moment < e.start; });
    NowAndNext result;
    if (later != begin && std::prev(later)->start <= at && at < std::prev(later)->stop)
        result.now = programme(*std::prev(later));
    if (later != end)
        result.next = programme(*later);
    return result;
}

} // namespace kavo
