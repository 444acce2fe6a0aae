/*
 * Listens on a free loopback port and handles every connection at once: in hang-up mode it drops
 * it, otherwise it sends an empty 400 response and closes. Sockets delete themselves once they
 * disconnect. url accepts any scheme, so it can point, for example, an https client at this plain
 * server.
 */
#include "PlainHttpServer.h"

#include <QTcpSocket>

namespace kavo::test {

PlainHttpServer::PlainHttpServer(bool hangUp) {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this, hangUp] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (hangUp) {
                // abort resets the connection without sending a byte.
                socket->abort();
                continue;
            }
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            // disconnectFromHost closes only after the queued response has been written.
            socket->disconnectFromHost();
        }
    });
}

QUrl PlainHttpServer::url(const QString& scheme) const {
    return QUrl(scheme + QStringLiteral("://127.0.0.1:") + QString::number(serverPort()));
}

} // namespace kavo::test
