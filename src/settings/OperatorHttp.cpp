#include "OperatorHttp.h"

#include "model/Redaction.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace kavo {
namespace {

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

bool isHttp(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https");
}

} // namespace

QCoro::Task<OperatorAnswer> send(OperatorRequest request) {
    if (!isHttp(request.url))
        co_return OperatorAnswer{{}, {}, QStringLiteral("not an http or https address")};
    QNetworkRequest message(request.url);
    message.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    message.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    message.setTransferTimeout(int(request.timeout.count()));
    for (const auto& [name, value] : request.headers)
        message.setRawHeader(name, value);
    // A client of its own for each exchange, ended with it: one that outlived the event loop
    // would leave its connection thread's objects behind at exit.
    QNetworkAccessManager network;
    network.setCache(nullptr);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        request.method == "GET" ? network.get(message)
                                : network.sendCustomRequest(message, request.method, request.body));

    OperatorAnswer answer;
    QObject guard; // ends the connections below with this exchange
    // Aborting inside one of the reply's signals would resume this coroutine there; queue it.
    const auto abandon = [&](const QString& reason) {
        if (!answer.failure.isEmpty())
            return;
        answer.failure = reason;
        QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &guard, [&] {
        abandon(QStringLiteral("no answer within %1 s").arg(request.timeout.count() / 1000.0));
    });
    deadline.start(request.timeout);
    const auto takeData = [&] {
        if (!answer.failure.isEmpty())
            return;
        if (answer.body.size() + reply->bytesAvailable() > request.maximumAnswerSize) {
            abandon(
                QStringLiteral("an answer longer than %1 bytes").arg(request.maximumAnswerSize));
            return;
        }
        answer.body.append(reply->readAll());
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &guard, takeData);

    co_await reply.get();
    // The reply's finished signal resumed this coroutine, from inside `abort` when it was
    // abandoned. Ending here would destroy the client, and the reply with it, under that call;
    // go back to the event loop first.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    takeData();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        answer.status = status.toInt();
    // An HTTP error status is an answer; any other error means the answer did not arrive whole.
    const QNetworkReply::NetworkError error = reply->error();
    const bool statusError = answer.status && ((error >= QNetworkReply::ContentAccessDenied &&
                                                error <= QNetworkReply::UnknownContentError) ||
                                               (error >= QNetworkReply::InternalServerError &&
                                                error <= QNetworkReply::UnknownServerError));
    if (answer.failure.isEmpty() && error != QNetworkReply::NoError && !statusError)
        answer.failure = redactSecrets(reply->errorString(), passwordOf(request.url));
    if (answer.failure.isEmpty() && !answer.status)
        answer.failure = QStringLiteral("no HTTP answer");
    co_return answer;
}

QCoro::Task<std::optional<QByteArray>> exchange(OperatorRequest request) {
    OperatorAnswer answer = co_await send(std::move(request));
    if (!answer.succeeded())
        co_return std::nullopt;
    co_return std::move(answer.body);
}

} // namespace kavo
