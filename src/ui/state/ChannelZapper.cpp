/*
 * Tracks where the playing channel sits in the list it was played from, and picks the channel a
 * zap moves to. start and landOn store the channel id. currentRow searches the list for that id
 * and remembers the row it found in m_lastRow. target combines that row with a step through zapRow
 * and reads the row through channelAt.
 */
#include "ChannelZapper.h"

#include <algorithm>

namespace kavo::ui {

ZapTarget channelAt(const CatalogListModel& list, int row) {
    const QVariantMap fields = list.get(row);
    return {fields.value(QStringLiteral("id")).toLongLong(),
            fields.value(QStringLiteral("name")).toString(),
            QUrl(fields.value(QStringLiteral("icon")).toString())};
}

std::optional<int> zapRow(int count, int current, int step) {
    if (count < 2)
        return std::nullopt;
    const int from = std::clamp(current, 0, count - 1);
    // Adding count before the second modulo keeps negative steps in range: count 5, from 0 and
    // step -1 give ((-1 % 5) + 5) % 5 = 4.
    const int to = ((from + step) % count + count) % count;
    // A step that is a multiple of count, such as step 3 in a list of 3, lands back on the same
    // row.
    if (to == from)
        return std::nullopt;
    return to;
}

void ChannelZapper::start(CatalogListModel* list, qint64 channelID) {
    m_list = list;
    m_lastRow = 0;
    landOn(channelID);
}

void ChannelZapper::landOn(qint64 channelID) {
    m_channelID = channelID;
    // Called for its side effect of finding the new channel's row and storing it in m_lastRow.
    currentRow();
}

void ChannelZapper::clear() {
    m_list = nullptr;
    m_channelID = 0;
    m_lastRow = 0;
}

bool ChannelZapper::canZap() const {
    return m_list && m_list->rowCount() > 1;
}

int ChannelZapper::currentRow() const {
    if (!m_list)
        return m_lastRow;
    const int idRole = m_list->roleNames().key(QByteArrayLiteral("id"), -1);
    for (int row = 0; row < m_list->rowCount(); ++row) {
        // If no row has the id, m_lastRow keeps the row from the previous search.
        if (m_list->data(m_list->index(row), idRole).toLongLong() == m_channelID) {
            m_lastRow = row;
            break;
        }
    }
    return m_lastRow;
}

std::optional<ZapTarget> ChannelZapper::target(int step) const {
    if (!m_list)
        return std::nullopt;
    const auto row = zapRow(m_list->rowCount(), currentRow(), step);
    if (!row)
        return std::nullopt;
    return channelAt(*m_list, *row);
}

} // namespace kavo::ui
