#pragma once

#include <QTcpServer>
#include <QUrl>

namespace kavo::test {

// A server on loopback that answers every connection at once, before reading anything, with
// "400 Bad Request" in plain HTTP and closes it, as plain web servers answer a TLS handshake;
// with `hangUp`, it closes every connection at once without a word.
class PlainHttpServer : public QTcpServer {
public:
    explicit PlainHttpServer(bool hangUp = false);
    QUrl url(const QString& scheme = QStringLiteral("http")) const;
};

} // namespace kavo::test
