/*
 * Accepts plain TCP or TLS connections and hands each one to a new HttpConnection that shares the
 * one handler. watch swaps the listening server, so useTls has to come before listen for the TLS
 * server to be the one that listens.
 */
#include "HttpServer.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <cstdio>

namespace kavo::panel {

HttpServer::HttpServer(RequestHandler handler, bool verbose, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_verbose(verbose) {
    // The server starts as plain TCP until useTls replaces it.
    watch(new QTcpServer);
}

void HttpServer::watch(QTcpServer* server) {
    // reset deletes the previous server along with its signal connections.
    m_server.reset(server);
    connect(server, &QTcpServer::pendingConnectionAvailable, this, &HttpServer::acceptConnections);
}

QString HttpServer::useTls(const QString& certificatePath, const QString& keyPath) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificatePath);
    if (certificates.isEmpty())
        return QStringLiteral("no certificate in %1").arg(certificatePath);
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(keyPath);
    const QByteArray pem = keyFile.readAll();
    // The key is tried as RSA and then as EC; no passphrase is given, so only an unencrypted PEM
    // key loads.
    QSslKey key(pem, QSsl::Rsa);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Ec);
    if (key.isNull())
        return QStringLiteral("no RSA or EC private key in %1").arg(keyPath);

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(certificates);
    configuration.setPrivateKey(key);
    // Clients are never asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* server = new QSslServer;
    server->setSslConfiguration(configuration);
    if (m_verbose) {
        connect(server, &QSslServer::errorOccurred, this,
                [](QSslSocket*, QAbstractSocket::SocketError error) {
                    std::fprintf(stderr, "TLS handshake failed (%d)\n", int(error));
                });
    }
    watch(server);
    return {};
}

bool HttpServer::listen(const QHostAddress& address, quint16 port) {
    return m_server->listen(address, port);
}

void HttpServer::acceptConnections() {
    // Every pending connection is drained in one call; each HttpConnection is parented to this
    // server and takes ownership of its socket.
    while (QTcpSocket* socket = m_server->nextPendingConnection())
        new HttpConnection(socket, m_handler, m_verbose, this);
}

} // namespace kavo::panel
