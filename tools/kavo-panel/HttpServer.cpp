#include "HttpServer.h"

#include <QTcpSocket>

namespace kavo::panel {

HttpServer::HttpServer(RequestHandler handler, bool verbose, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_verbose(verbose) {
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

bool HttpServer::listen(const QHostAddress& address, quint16 port) {
    return m_server.listen(address, port);
}

void HttpServer::acceptConnections() {
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new HttpConnection(socket, m_handler, m_verbose, this);
}

} // namespace kavo::panel
