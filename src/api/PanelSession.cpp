/*
 * Fetches a panel address over HTTP without a cache and returns the body or an XtreamError. get
 * sets one deadline for the whole request and loops: it waits until the connectivity source
 * reports the host reachable, then makes one attempt with the time left. It retries only when a
 * network failure coincides with the host becoming unreachable. attempt streams the body under a
 * size limit, an idle timer and an overall timer, then sorts the outcome into a transport failure,
 * a missing or non-2xx status, or success.
 */
#include "PanelSession.h"

#include "Connectivity.h"
#include "model/CatalogDecoding.h"
#include "model/Redaction.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <optional>

namespace kavo {
namespace {

using std::chrono::milliseconds;

// Deletes the reply later from the event loop, so a reply still inside one of its own signals is
// not destroyed at once.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Failures below the HTTP layer: connection, TLS, time-out, proxy. Higher codes come with an
// HTTP status, which decides instead.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    // This relies on Qt numbering every transport error below ContentAccessDenied, the first
    // content error.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

bool isHttp(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// What a failed transfer tells the user: the platform's description without the address's
// password, or for a failed TLS handshake an Arabic detail of its own.
QString failureDetail(const QNetworkReply& reply, const QUrl& url, bool certificateRejected) {
    if (reply.error() == QNetworkReply::SslHandshakeFailedError)
        return certificateRejected ? NetworkDetail::untrustedCertificate
                                   : NetworkDetail::secureConnectionFailed;
    return redactSecrets(reply.errorString(), passwordOf(url));
}

// Never negative, so timers and waits are given zero instead of a negative span.
milliseconds remaining(const QDeadlineTimer& deadline) {
    return milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

PanelSession::PanelSession(Settings settings, Connectivity* connectivity)
    : m_settings(settings)
    , m_connectivity(connectivity)
    , m_manager(std::make_unique<QNetworkAccessManager>()) {
    m_manager->setCache(nullptr);
}

PanelSession::~PanelSession() = default;

std::shared_ptr<PanelSession> PanelSession::create(Settings settings) {
    return std::make_shared<PanelSession>(settings, SystemConnectivity::instance());
}

QCoro::Task<XtreamResult<QByteArray>> PanelSession::get(QUrl url) {
    // Only HTTP answers are panel answers; other schemes (files among them) are never read.
    if (!isHttp(url))
        co_return failure(XtreamError::network(NetworkDetail::noResponse));

    // One deadline covers every wait and attempt, so retrying after a lost connection cannot run
    // past resourceTimeout.
    const QDeadlineTimer deadline(m_settings.resourceTimeout);
    for (;;) {
        if (!co_await waitUntilReachable(url, remaining(deadline)))
            co_return failure(XtreamError::network(NetworkDetail::timedOut));
        auto result = co_await attempt(url, remaining(deadline));
        // A failure counts as a lost connection only when it is of network kind and the host is
        // now unreachable; the loop then waits for the network again. HTTP errors, and failures
        // while the network is up, are returned as they are.
        const bool lostConnection = !result &&
                                    result.error().kind() == XtreamError::Kind::network &&
                                    m_connectivity && !m_connectivity->reaches(url);
        // Once the deadline has passed, the last failure itself is returned, not a timeout.
        if (!lostConnection || deadline.hasExpired())
            co_return result;
    }
}

QCoro::Task<bool> PanelSession::waitUntilReachable(const QUrl& url, milliseconds timeLeft) {
    const QDeadlineTimer deadline(timeLeft);
    while (m_connectivity && !m_connectivity->reaches(url)) {
        if (deadline.hasExpired())
            co_return false;
        // Wakes on any onlineChanged signal or when the time left runs out, then checks
        // reachability again.
        co_await qCoro(m_connectivity.get(), &Connectivity::onlineChanged, remaining(deadline));
    }
    co_return true;
}

QCoro::Task<XtreamResult<QByteArray>> PanelSession::attempt(const QUrl& url,
                                                            milliseconds timeLeft) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_manager->get(request));

    const qint64 limit = m_settings.maximumBodySize;
    const qint64 padding = decodingPadding();
    QByteArray body;
    std::optional<QString> abortReason;
    QObject guard; // ends every connection below when this attempt ends

    // Aborting from inside a signal of the reply would resume this coroutine in the middle
    // of that signal; queue it instead.
    const auto abortWith = [&](const QString& reason) {
        // Only the first reason is kept, and abort is queued only once; a later timeout or size
        // failure changes nothing.
        if (abortReason)
            return;
        abortReason = reason;
        QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
    };

    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &guard, [&] { abortWith(NetworkDetail::timedOut); });
    // takeData restarts this timer on every arrival, so it fires only after idleTimeout passes
    // with no new bytes.
    idle.start(m_settings.idleTimeout);

    QTimer whole;
    whole.setSingleShot(true);
    QObject::connect(&whole, &QTimer::timeout, &guard, [&] { abortWith(NetworkDetail::timedOut); });
    whole.start(timeLeft);

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &guard, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        const qint64 announced = length.toLongLong();
        // An announced length over the limit aborts before any body arrives. A zero or unreadable
        // length reserves nothing.
        if (announced > limit)
            abortWith(NetworkDetail::tooLarge);
        else if (announced > 0)
            body.reserve(announced + padding);
    });
    const auto takeData = [&] {
        idle.start(m_settings.idleTimeout);
        if (abortReason)
            return;
        const qint64 available = reply->bytesAvailable();
        // The body may reach exactly the limit. With a limit of 1000 and 900 bytes held, 100 more
        // are taken and 101 abort.
        if (body.size() + available > limit) {
            abortWith(NetworkDetail::tooLarge);
            return;
        }
        body.append(reply->readAll());
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &guard, takeData);
    // Certificate errors are never ignored: the handshake fails after them.
    bool certificateRejected = false;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &guard,
                     [&](const QList<QSslError>&) { certificateRejected = true; });

    co_await reply.get();
    // Drains bytes still buffered when the reply finished, since no readyRead may follow them.
    takeData();

    // The abort reason wins over the error Qt reports for the abort.
    if (abortReason)
        co_return failure(XtreamError::network(*abortReason));
    const QNetworkReply::NetworkError error = reply->error();
    if (isTransportFailure(error))
        co_return failure(XtreamError::network(failureDetail(*reply, url, certificateRejected)));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return failure(XtreamError::network(error != QNetworkReply::NoError
                                                   ? failureDetail(*reply, url, false)
                                                   : NetworkDetail::noResponse));
    const int code = status.toInt();
    // A status outside 200–299 is reported with its code, even when a network error accompanies
    // it.
    if (code < 200 || code > 299)
        co_return failure(XtreamError::badResponse(code));
    // A 2xx status that still ends with a content or protocol error fails as a network error.
    if (error != QNetworkReply::NoError)
        co_return failure(XtreamError::network(failureDetail(*reply, url, false)));
    co_return body;
}

} // namespace kavo
