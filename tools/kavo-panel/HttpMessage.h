#pragma once

#include "HttpBody.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <memory>
#include <optional>

namespace kavo::panel {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method;
    QByteArray target;
    QByteArray path;  // the target before "?", still percent-encoded
    QByteArray query; // the target after "?"
    int minorVersion = 1;
    HeaderList headers;
    QByteArray body;

    // The first header of that name (names compare without case), or nothing.
    std::optional<QByteArray> header(QByteArrayView name) const;
    bool wantsKeepAlive() const;
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;
    // Null for an empty body.
    std::shared_ptr<HttpBody> body;
    // Whether a Range request may narrow the body (media and images).
    bool acceptsRanges = false;
    // Faults: wait before answering; send half the body, then wait before the rest.
    int delayMs = 0;
    std::optional<int> stallMs;
    // Faults: send the body in pieces of `pieceBytes` with a pause of `intervalMs` after each.
    struct Trickle {
        qint64 pieceBytes = 0;
        int intervalMs = 0;
    };
    std::optional<Trickle> trickle;
    // Fault: reset the connection (RST) instead of answering.
    bool reset = false;

    static HttpResponse bytes(int status, QByteArray contentType, QByteArray body);
    static HttpResponse text(int status, const QString& text);
    static HttpResponse empty(int status);

    void setHeader(QByteArray name, QByteArray value);
    std::optional<QByteArray> header(QByteArrayView name) const;
};

QByteArray reasonPhrase(int status);

} // namespace kavo::panel
