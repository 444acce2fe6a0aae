#pragma once

#include "library/RecordListModel.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

namespace kavo::ui {

// A channel a zap lands on, as its list row shows it.
struct ZapTarget {
    qint64 id = 0;
    QString name;
    QUrl image;

    friend bool operator==(const ZapTarget&, const ZapTarget&) = default;
};

// The channel at `row` of a list of channels.
ZapTarget channelAt(const CatalogListModel& list, int row);

// The row `step` rows away from `current` in a list of `count` rows, going round at either end
// as a television's channel keys do. A current row outside the list counts as the nearest row
// in it. None when the list has no other row to go to.
std::optional<int> zapRow(int count, int current, int step);

// The list a channel was played from (a browse tab's visible list, the favourites) and where
// in it the channel playing is. The list is held weakly and read when a zap is asked for, so
// the rows count as the list shows them then; when the channel playing has left the list
// (another search, another category), the row it was last seen at stands in for it.
class ChannelZapper {
public:
    // A channel played from `list` (none: played from elsewhere, nowhere to zap to).
    void start(CatalogListModel* list, qint64 channelID);
    // The channel now playing, reached by a zap or by going back.
    void landOn(qint64 channelID);
    void clear();

    CatalogListModel* list() const { return m_list; }
    bool canZap() const;
    // The channel `step` rows away from the one playing.
    std::optional<ZapTarget> target(int step) const;

private:
    int currentRow() const;

    QPointer<CatalogListModel> m_list;
    qint64 m_channelID = 0;
    mutable int m_lastRow = 0;
};

} // namespace kavo::ui
