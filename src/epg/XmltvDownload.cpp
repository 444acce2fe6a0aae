/*
 * Streams an XMLTV guide from the network into a GuideIngest: the reply is read in pieces of at
 * most 256 KiB, each piece is fed to the ingest on a background thread, and between pieces the
 * coroutine waits through a ReplyWatch for more data. An idle timeout, a deadline for the whole
 * download, a shared cancel flag and the HTTP status can end the loop early. Once the reply ends,
 * transport errors, the status and any other error are checked before the ingest is finished and
 * its count of stored programmes returned. The reply is aborted and deleted however the coroutine
 * ends.
 */
#include "XmltvDownload.h"

#include "model/Background.h"

#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <coroutine>

namespace kavo {
namespace {

constexpr qint64 pieceBytes = 256 * 1024;

// The failure detail returned when the cancel flag is set.
const QString cancelledDetail = QStringLiteral("أُلغي التحديث.");

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        // Aborting first stops a reply still running when the download ends early; deleteLater
        // leaves the deletion to the event loop.
        reply->abort();
        reply->deleteLater();
    }
};

// Wakes the download when the reply has news (data, or its end) or the wait is over. The
// download resumes from the event loop, never inside a signal of the reply, and at most
// once per wait however many signals come.
class ReplyWatch : public QObject {
public:
    explicit ReplyWatch(QNetworkReply* reply) {
        connect(reply, &QNetworkReply::readyRead, this, &ReplyWatch::wake);
        connect(reply, &QNetworkReply::finished, this, &ReplyWatch::wake);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            wake();
        });
    }

    struct Wait {
        ReplyWatch& watch;
        std::chrono::milliseconds timeout;

        bool await_ready() const noexcept { return false; }
        // Each wait stores the handle to resume and starts the timer again; await_resume then
        // tells whether the timer ran out.
        void await_suspend(std::coroutine_handle<> waiting) {
            watch.m_waiting = waiting;
            watch.m_timedOut = false;
            watch.m_timer.start(timeout);
        }
        // False when the wait ran out.
        bool await_resume() const noexcept { return !watch.m_timedOut; }
    };
    Wait news(std::chrono::milliseconds timeout) { return {*this, timeout}; }

private:
    void wake() {
        // With nothing waiting, or a resume already queued, further signals are absorbed.
        if (!m_waiting || m_resumeQueued)
            return;
        m_resumeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_resumeQueued = false;
                m_timer.stop();
                // m_waiting is cleared before resuming, so signals during the resumed code wake
                // nothing until the next wait.
                if (const auto waiting = std::exchange(m_waiting, {}))
                    waiting.resume();
            },
            Qt::QueuedConnection);
    }

    std::coroutine_handle<> m_waiting;
    bool m_resumeQueued = false;
    bool m_timedOut = false;
    QTimer m_timer;
};

// Plain functions, not coroutine lambdas, make the jobs (see XtreamAPI.cpp).
QFuture<bool> feedInBackground(std::shared_ptr<GuideIngest> ingest, QByteArray piece) {
    return runInBackground(
        [ingest = std::move(ingest), piece = std::move(piece)] { return ingest->feed(piece); });
}

QFuture<bool> finishInBackground(std::shared_ptr<GuideIngest> ingest) {
    return runInBackground([ingest = std::move(ingest)] { return ingest->finish(); });
}

std::optional<int> statusOf(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? std::optional(status.toInt()) : std::nullopt;
}

bool isTransportFailure(QNetworkReply::NetworkError error) {
    // Qt numbers its connection and proxy errors below ContentAccessDenied; content errors such as
    // access denied or not found fall through to the status checks below.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

QCoro::Task<XtreamResult<qint64>> downloadXmltv(QNetworkAccessManager& manager, QUrl url,
                                                std::shared_ptr<GuideIngest> ingest,
                                                std::shared_ptr<const std::atomic_bool> cancelled,
                                                XmltvDownloadSettings settings) {
    QNetworkRequest request(url);
    // The cache is bypassed both ways, so each download reads the panel.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Asked for by name, compressed answers reach us as they are and are inflated piece by
    // piece with the guide, whatever their headers say.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager.get(request));
    // A bounded read buffer keeps Qt from holding more than this many bytes while the ingest works
    // on a piece.
    reply->setReadBufferSize(settings.bufferBytes);
    ReplyWatch watch(reply.get());
    const QDeadlineTimer whole(settings.wholeTimeout);

    bool checkedStatus = false;
    for (;;) {
        if (*cancelled)
            co_return failure(XtreamError::network(cancelledDetail));
        // The status is checked once, as soon as the first data or the end shows, so an error page
        // is never fed to the ingest.
        if (!checkedStatus && (reply->bytesAvailable() > 0 || reply->isFinished())) {
            checkedStatus = true;
            const auto status = statusOf(*reply);
            if (status && (*status < 200 || *status > 299))
                co_return failure(XtreamError::badResponse(*status));
        }
        if (reply->bytesAvailable() > 0) {
            // Awaiting each feed keeps at most one piece with the ingest at a time, in the order
            // they arrived.
            const bool stored = co_await feedInBackground(ingest, reply->read(pieceBytes));
            if (!stored)
                co_return failure(XtreamError::decoding(ingest->errorString()));
            // Data left in the reply is read before its end is looked at, so nothing that came
            // before the end is lost.
            continue;
        }
        if (reply->isFinished())
            break;
        // Waits the shorter of the idle timeout and the time left of the whole deadline: with 60 s
        // idle and 20 s left, 20 s; once the deadline has passed, 0.
        const auto waitFor = std::min<qint64>(settings.idleTimeout.count(),
                                              std::max<qint64>(0, whole.remainingTime()));
        if (!co_await watch.news(std::chrono::milliseconds(waitFor)))
            co_return failure(XtreamError::network(NetworkDetail::timedOut));
    }

    const QNetworkReply::NetworkError error = reply->error();
    if (isTransportFailure(error))
        co_return failure(XtreamError::network(reply->errorString()));
    const auto status = statusOf(*reply);
    // A finished reply with no status counts as no response.
    if (!status)
        co_return failure(XtreamError::network(NetworkDetail::noResponse));
    if (*status < 200 || *status > 299)
        co_return failure(XtreamError::badResponse(*status));
    // Any other error, even with a 2xx status, still fails the download.
    if (error != QNetworkReply::NoError)
        co_return failure(XtreamError::network(reply->errorString()));
    // Finishing lets the ingest handle what it still holds; its failure is reported as a decoding
    // error.
    if (!co_await finishInBackground(ingest))
        co_return failure(XtreamError::decoding(ingest->errorString()));
    co_return ingest->programmesStored();
}

} // namespace kavo
