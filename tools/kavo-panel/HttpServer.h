#pragma once

#include "HttpConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <memory>

namespace kavo::panel {

// Accepts connections and gives each its own HttpConnection; all run on one thread's event
// loop, so any number of clients are served at once without locks. Plain HTTP, or HTTPS once
// given a certificate.
class HttpServer : public QObject {
    Q_OBJECT

public:
    HttpServer(RequestHandler handler, bool verbose, QObject* parent = nullptr);

    // Serves HTTPS from now on with the certificate and private key of these PEM files; an
    // error message when they cannot be read.
    QString useTls(const QString& certificatePath, const QString& keyPath);

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server->serverPort(); }
    QString errorString() const { return m_server->errorString(); }

private:
    void acceptConnections();

    void watch(QTcpServer* server);

    std::unique_ptr<QTcpServer> m_server;
    RequestHandler m_handler;
    bool m_verbose;
};

} // namespace kavo::panel
