#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace kavo {

struct OperatorRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // For the whole exchange, connecting included; 15 s unless the request says otherwise.
    std::chrono::milliseconds timeout{std::chrono::seconds(15)};
    // A longer answer is abandoned, so a hostile endpoint cannot fill the memory.
    qint64 maximumAnswerSize = qint64(4) << 20;
};

// What came of one request to an operator's endpoint.
struct OperatorAnswer {
    // The HTTP status, once an HTTP answer began.
    std::optional<int> status;
    QByteArray body;
    // Why the exchange did not end with a whole answer (no connection, a time-out, a body past
    // the limit, an address that is not http or https), without any password the address held;
    // empty when it did.
    QString failure;

    bool succeeded() const {
        return failure.isEmpty() && status && *status >= 200 && *status <= 299;
    }
};

// Sends the request to one of the operator's endpoints, without any local cache.
QCoro::Task<OperatorAnswer> send(OperatorRequest request);

// The body of a 2xx HTTP answer; nothing on a transport error, a time-out, another status, a
// body past the limit or an address that is not http or https.
QCoro::Task<std::optional<QByteArray>> exchange(OperatorRequest request);

} // namespace kavo
