#pragma once

#include "HttpConnection.h"

#include <QHostAddress>
#include <QTcpServer>

namespace kavo::panel {

// Accepts connections and gives each its own HttpConnection; all run on one thread's event
// loop, so any number of clients are served at once without locks.
class HttpServer : public QObject {
    Q_OBJECT

public:
    HttpServer(RequestHandler handler, bool verbose, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void acceptConnections();

    QTcpServer m_server;
    RequestHandler m_handler;
    bool m_verbose;
};

} // namespace kavo::panel
