#pragma once

#include "api/XtreamAPI.h"
#include "model/GuideRecords.h"
#include "persistence/DatabasePool.h"

#include <QCoroTask>
#include <QString>
#include <atomic>
#include <memory>

namespace kavo {

struct GuideRefreshResult {
    // The programmes the new guide holds; absent when the old guide stays.
    std::optional<qint64> programmes;
    // Why the guide could not be replaced.
    std::optional<XtreamError> error;
};

// One refresh of a server's guide: the panel's clock and output formats from the login, the
// guide fields of its live channels, then its XMLTV streamed into a new guide that replaces
// the old one once it is whole. A failure at any step, or `cancelled` set, leaves the old
// guide as it was; the clock and channels are kept once read. Runs on the main thread; the
// storing runs on the database's and the pool's threads.
QCoro::Task<GuideRefreshResult> refreshGuide(XtreamAPI api, db::DatabasePool& pool,
                                             QString serverID, qint64 now,
                                             std::shared_ptr<const std::atomic_bool> cancelled);

// What the guide needs of a panel without storing anything: its clock and its channels.
struct PanelGuideFacts {
    PanelClock clock;
    QList<GuideChannel> channels;
};
QCoro::Task<XtreamResult<PanelGuideFacts>> fetchPanelGuideFacts(XtreamAPI api);

} // namespace kavo
