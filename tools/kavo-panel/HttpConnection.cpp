/*
 * Serves one client's HTTP/1.x requests over one socket, one request at a time. readInput buffers
 * bytes and the parser cuts off a request; the handler's response is framed by begin, and pump
 * feeds its body out as the socket drains. m_busy holds later requests in the socket until
 * finishResponse clears it, and m_closing stops all further reading once the connection is to end.
 * The response's fault fields become a delay before the head, a pause partway through the body,
 * paced pieces, or a reset, and a socket disconnect deletes the whole connection.
 */
#include "HttpConnection.h"

#include "RequestParser.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpSocket>
#include <cstdio>
#include <sys/socket.h>

namespace kavo::panel {
namespace {

// The idle timer runs for this long while waiting for request bytes and closes the connection when
// it fires; it is stopped while a request is being answered.
constexpr int idleTimeoutMs = 30'000;
// Default read size for one step of the body loop when the response does not trickle.
constexpr qint64 pieceBytes = 64 * 1024;
// More than this waiting in the socket and the body waits for it to drain.
constexpr qint64 highWaterBytes = 256 * 1024;
// A body of unknown length stalls after this much.
constexpr qint64 chunkedStallBytes = 32 * 1024;

// The C locale keeps day and month names in English whatever the system locale, and the time is
// taken in UTC to match the literal " GMT" suffix.
QByteArray httpDate() {
    return QLocale::c()
               .toString(QDateTime::currentDateTimeUtc(),
                         QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
               .toLatin1() +
           " GMT";
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, RequestHandler handler, bool verbose,
                               QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
    , m_verbose(verbose) {
    // Parenting the socket to this connection ties their lifetimes, so one deleteLater frees both.
    m_socket->setParent(this);
    // Requests are small; a client sending more than one request's worth at once can wait.
    m_socket->setReadBufferSize(RequestParser::maxHeaderBytes + RequestParser::maxBodyBytes);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTimeoutMs);
    // A timeout only disconnects; the disconnected signal below then schedules the deletion.
    connect(&m_idle, &QTimer::timeout, m_socket, &QTcpSocket::disconnectFromHost);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readInput);
    // Each drain of the socket's write buffer calls pump, which tops the body back up.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_idle.start();
    // Bytes that arrived before readyRead was connected raise no new signal, so they are read
    // here.
    readInput();
}

void HttpConnection::readInput() {
    // While a response is going out, further requests wait in the socket: its bounded read
    // buffer then holds back a client that sends faster than it reads.
    if (m_closing || m_busy)
        return;
    m_input.append(m_socket->readAll());
    // Only one request is taken per call; the next pipelined one is handled when finishResponse
    // calls readInput again.
    handleBufferedRequests();
}

void HttpConnection::handleBufferedRequests() {
    auto result = RequestParser::take(m_input);
    switch (result.state) {
    case RequestParser::Result::State::needMore:
        // Restarting on every partial read gives a slow client the full timeout counted from its
        // latest bytes.
        m_idle.start();
        return;
    case RequestParser::Result::State::error:
        // answerError also sets m_closing, so nothing after an unreadable request is ever parsed.
        answerError(result.errorStatus);
        return;
    case RequestParser::Result::State::request:
        answer(result.request);
        return;
    }
}

void HttpConnection::answer(const HttpRequest& request) {
    // Set before the handler runs so that readInput leaves further input in the socket until
    // finishResponse clears it.
    m_busy = true;
    m_idle.stop();
    HttpResponse response = m_handler(request);
    if (m_verbose) {
        std::fprintf(stderr, "%s %s -> %d\n", request.method.constData(),
                     request.target.constData(), response.status);
    }
    // A HEAD answer keeps the response's body for its length header, but begin sends none of its
    // bytes.
    const bool headOnly = request.method == "HEAD";
    const bool keepAlive = request.wantsKeepAlive();
    // These are copied because the request lives in handleBufferedRequests' local result and is
    // gone before a delayed timer fires.
    const int minorVersion = request.minorVersion;
    if (response.delayMs <= 0) {
        begin(std::move(response), headOnly, keepAlive, minorVersion);
        return;
    }
    // The delay is read first because the same call moves the response into the lambda, and
    // argument evaluation order is unspecified.
    const int delay = response.delayMs;
    // With this connection as the context object, Qt drops the timer if the connection is deleted
    // first.
    QTimer::singleShot(
        delay, this,
        [this, response = std::move(response), headOnly, keepAlive, minorVersion]() mutable {
            begin(std::move(response), headOnly, keepAlive, minorVersion);
        });
}

void HttpConnection::answerError(int status) {
    m_busy = true;
    // m_closing forces "Connection: close" in begin and stops readInput, so the error reply is the
    // connection's last.
    m_closing = true;
    m_idle.stop();
    if (m_verbose)
        std::fprintf(stderr, "unreadable request -> %d\n", status);
    // The request's version is unknown here, so the reply is always framed as HTTP/1.1, with a
    // Content-Length for its text body.
    begin(HttpResponse::text(status, QString::fromLatin1(reasonPhrase(status))), false, false, 1);
}

void HttpConnection::begin(HttpResponse response, bool headOnly, bool keepAlive, int minorVersion) {
    // A reset writes no status line or headers at all.
    if (response.reset) {
        resetConnection();
        return;
    }
    // These statuses end at their headers; HTTP gives them neither a body nor a length.
    const bool bodiless = response.status == 204 || response.status == 304;
    // Clearing the body also makes size 0 below, and the last branch then leaves out
    // Content-Length.
    if (bodiless)
        response.body.reset();
    Outgoing out;
    // A HEAD answer keeps response.body so its size still reaches the headers.
    out.body = headOnly ? nullptr : response.body;
    out.keepAlive = keepAlive && !m_closing;
    // A body reporting no size has unknown length; no body at all counts as zero, giving
    // "Content-Length: 0".
    const std::optional<qint64> size =
        response.body ? response.body->size() : std::optional<qint64>(0);

    QByteArray head = "HTTP/1." + QByteArray::number(minorVersion) + ' ' +
                      QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                      "\r\n";
    head += "Date: " + httpDate() + "\r\nServer: kavo-panel\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    out.expectedBytes = size;
    // A HEAD answer still announces chunked, but out.chunked stays false because no chunks, not
    // even the terminator, are sent.
    if (!size && minorVersion >= 1) {
        head += "Transfer-Encoding: chunked\r\n";
        out.chunked = !headOnly;
    } else if (!size) {
        // An HTTP/1.0 client learns where a body of unknown length ends when the connection does.
        out.keepAlive = false;
    } else if (!bodiless) {
        // Reached only for a known size; e.g. a 10-byte text body gives "Content-Length: 10".
        head += "Content-Length: " + QByteArray::number(*size) + "\r\n";
    }
    head += out.keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";

    // With a known size the stall lands halfway, so a 1000-byte body sends 500 bytes, waits
    // stallMs, then sends the rest; an unknown length stalls after 32 KiB.
    if (response.stallMs && out.body) {
        out.bytesBeforeStall = size ? *size / 2 : chunkedStallBytes;
        out.stallMs = *response.stallMs;
    }
    // A trickle whose piece size is zero or less is dropped and the body goes out in normal
    // pieces.
    if (response.trickle && response.trickle->pieceBytes > 0)
        out.trickle = response.trickle;
    // With nothing to send the body is done at once, and pump finishes the response once the head
    // has drained.
    out.bodyDone = !out.body;
    m_socket->write(head);
    m_out = std::move(out);
    pump();
}

void HttpConnection::pump() {
    if (!m_out || m_out->paused)
        return;
    Outgoing& out = *m_out;
    // Above the high-water mark the loop stops; the next bytesWritten signal calls pump again.
    while (!out.bodyDone && m_socket->bytesToWrite() < highWaterBytes) {
        qint64 wanted = out.trickle ? out.trickle->pieceBytes : pieceBytes;
        if (out.bytesBeforeStall) {
            if (*out.bytesBeforeStall == 0) {
                // Clearing the counter makes the stall happen only once per response.
                out.bytesBeforeStall.reset();
                pauseFor(out.stallMs);
                return;
            }
            // Capping the read makes the stall fall exactly on its byte boundary.
            wanted = std::min(wanted, *out.bytesBeforeStall);
        }
        const QByteArray piece = out.body->read(wanted);
        // An empty read ends the body; in chunked mode a zero-length chunk then tells the client
        // where it ends.
        if (piece.isEmpty()) {
            out.bodyDone = true;
            if (out.chunked)
                m_socket->write("0\r\n\r\n");
            break;
        }
        writePiece(piece);
        if (out.bytesBeforeStall)
            *out.bytesBeforeStall -= piece.size();
        // Trickling sends a single piece, then waits intervalMs before the next.
        if (out.trickle) {
            pauseFor(out.trickle->intervalMs);
            return;
        }
    }
    // The response counts as finished only once the socket's write buffer is empty; until then,
    // bytesWritten keeps calling pump until it is.
    if (out.bodyDone && m_socket->bytesToWrite() == 0)
        finishResponse();
}

void HttpConnection::pauseFor(int ms) {
    // While paused, calls from bytesWritten return at once, so only the timer resumes sending.
    m_out->paused = true;
    QTimer::singleShot(ms, this, [this] {
        m_out->paused = false;
        pump();
    });
}

void HttpConnection::resetConnection() {
    // A zero linger time makes the close send RST instead of FIN, as a crashed server would.
    const linger immediately{1, 0};
    ::setsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately,
                 sizeof immediately);
    // m_closing keeps readInput from reading again, and abort drops any unsent bytes instead of
    // flushing them.
    m_closing = true;
    m_socket->abort();
    deleteLater();
}

void HttpConnection::writePiece(const QByteArray& piece) {
    Outgoing& out = *m_out;
    if (out.chunked)
        m_socket->write(QByteArray::number(piece.size(), 16) + "\r\n");
    m_socket->write(piece);
    if (out.chunked)
        m_socket->write("\r\n");
    // finishResponse compares this total with the announced length.
    out.sentBytes += piece.size();
}

void HttpConnection::finishResponse() {
    // m_out is emptied before readInput can start the next response, which sets it again in begin.
    const Outgoing out = std::move(*m_out);
    m_out.reset();
    // A body that ended short of its Content-Length leaves the client only a close to go by.
    const bool complete = !out.expectedBytes || !out.body || out.sentBytes == *out.expectedBytes;
    if (!out.keepAlive || !complete) {
        m_closing = true;
        m_socket->disconnectFromHost();
        return;
    }
    // Clearing m_busy and reading again serves the next pipelined request, whether it is already
    // in m_input or still in the socket.
    m_busy = false;
    readInput();
}

} // namespace kavo::panel
