/*
 * Sends a batch of requests at the same time through one QNetworkAccessManager and blocks in a
 * local event loop until every reply has finished or thirty seconds have passed. It then copies
 * each reply's status, body, raw headers and error into a Fetched, in request order, and schedules
 * the reply for deletion. fetch wraps a single URL with optional raw headers around fetchAll, and
 * Fetched::header looks up a header name without regard to case.
 */
#include "HttpFetch.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace kavo::panel::test {

std::optional<QByteArray> Fetched::header(QByteArrayView name) const {
    // HTTP header names are compared without regard to case, and the first match wins. If no
    // header matches, the result is nullopt.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QList<Fetched> fetchAll(QNetworkAccessManager& network, const QList<QNetworkRequest>& requests,
                        const QByteArray& method) {
    QList<QNetworkReply*> replies;
    QEventLoop loop;
    // Each finished handler counts pending down, and the loop quits when it reaches zero. The
    // handlers capture pending and loop by reference, and both live until the function returns.
    qsizetype pending = requests.size();
    for (const QNetworkRequest& request : requests) {
        // A custom "HEAD" would wait for a body; only head() knows there is none.
        QNetworkReply* reply =
            method == "HEAD" ? network.head(request) : network.sendCustomRequest(request, method);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (--pending == 0)
                loop.quit();
        });
        replies.append(reply);
    }
    // A panel that never answers fails the test instead of hanging it.
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    // With no requests, pending starts at zero and exec is skipped, so the result is an empty
    // list.
    if (pending > 0)
        loop.exec();

    QList<Fetched> out;
    for (QNetworkReply* reply : replies) {
        Fetched fetched;
        // A reply still running after the timeout is aborted, so its Fetched carries the abort
        // error and whatever had arrived.
        if (!reply->isFinished())
            reply->abort();
        // The status stays 0 when no HTTP status line was received.
        fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fetched.body = reply->readAll();
        fetched.headers = reply->rawHeaderPairs();
        fetched.error = reply->error();
        out.append(fetched);
        // deleteLater frees the reply only when control next reaches an event loop, after its data
        // has been copied out.
        reply->deleteLater();
    }
    return out;
}

Fetched fetch(QNetworkAccessManager& network, const QUrl& url,
              const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& method) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return fetchAll(network, {request}, method).first();
}

} // namespace kavo::panel::test
