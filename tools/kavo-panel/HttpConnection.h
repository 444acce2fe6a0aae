#pragma once

#include "HttpMessage.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace kavo::panel {

using RequestHandler = std::function<HttpResponse(const HttpRequest&)>;

// One client connection: reads requests one after another (keep-alive and pipelining), and
// writes each response's body only as fast as the socket drains.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    HttpConnection(QTcpSocket* socket, RequestHandler handler, bool verbose,
                   QObject* parent = nullptr);

private:
    struct Outgoing {
        std::shared_ptr<HttpBody> body;
        bool chunked = false;
        bool keepAlive = false;
        std::optional<qint64> expectedBytes;
        qint64 sentBytes = 0;
        // The bytes still to send before the stall fault pauses, when one is pending.
        std::optional<qint64> bytesBeforeStall;
        int stallMs = 0;
        std::optional<HttpResponse::Trickle> trickle;
        bool paused = false;
        bool bodyDone = false;
    };

    void readInput();
    void handleBufferedRequests();
    void answer(const HttpRequest& request);
    void answerError(int status);
    void begin(HttpResponse response, bool headOnly, bool keepAlive, int minorVersion);
    void pump();
    void pauseFor(int ms);
    void resetConnection();
    void writePiece(const QByteArray& piece);
    void finishResponse();

    QTcpSocket* m_socket;
    RequestHandler m_handler;
    bool m_verbose;
    QByteArray m_input;
    bool m_busy = false;
    bool m_closing = false;
    std::optional<Outgoing> m_out;
    QTimer m_idle;
};

} // namespace kavo::panel
