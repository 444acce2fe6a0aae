#pragma once

#include "GuideIngest.h"
#include "api/XtreamError.h"

#include <QCoroTask>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace kavo {

struct XmltvDownloadSettings {
    // Longest silence between two pieces of the guide.
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
    // Longest whole download: guides reach a gigabyte.
    std::chrono::milliseconds wholeTimeout{std::chrono::minutes(30)};
    // The reply holds at most this much unread; past it the panel is made to wait.
    qint64 bufferBytes = qint64(1) << 20;
};

// Streams the panel's guide into `ingest` as it downloads: each piece is stored on the thread
// pool while the next one waits in the socket, so neither the interface nor memory bears
// the guide's size. The number of programmes stored, or the failure: the transport's, a
// status outside 2xx, a guide that is damaged or cut short (decoding), or `cancelled` set.
QCoro::Task<XtreamResult<qint64>> downloadXmltv(QNetworkAccessManager& manager, QUrl url,
                                                std::shared_ptr<GuideIngest> ingest,
                                                std::shared_ptr<const std::atomic_bool> cancelled,
                                                XmltvDownloadSettings settings = {});

} // namespace kavo
