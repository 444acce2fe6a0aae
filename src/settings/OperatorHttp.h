#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kavo {

// The HTTP client shared by the requests to the operator's own endpoints: no local cache and
// a 15-second default timeout. Made on first use and owned by the application object; main
// thread only.
QNetworkAccessManager& operatorNetwork();

struct OperatorRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // For the whole exchange, connecting included.
    std::chrono::milliseconds timeout{std::chrono::seconds(15)};
    // A longer answer is abandoned, so a hostile endpoint cannot fill the memory.
    qint64 maximumAnswerSize = qint64(4) << 20;
};

// Sends the request, always to the network (never from a cache), and gives the body of a
// 2xx HTTP answer; nothing on a transport error, a time-out, another status, a body past the
// limit or an address that is not http or https.
QCoro::Task<std::optional<QByteArray>> exchange(OperatorRequest request);

} // namespace kavo
