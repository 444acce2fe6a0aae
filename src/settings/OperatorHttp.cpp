#include "OperatorHttp.h"

#include <QCoroNetworkReply>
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

QCoro::Task<std::optional<QByteArray>> exchange(OperatorRequest request) {
    if (!isHttp(request.url))
        co_return std::nullopt;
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

    QByteArray body;
    bool abandoned = false;
    QObject guard; // ends the connections below with this exchange
    // Aborting inside one of the reply's signals would resume this coroutine there; queue it.
    const auto abandon = [&] {
        if (abandoned)
            return;
        abandoned = true;
        QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &guard, abandon);
    deadline.start(request.timeout);
    const auto takeData = [&] {
        if (abandoned)
            return;
        if (body.size() + reply->bytesAvailable() > request.maximumAnswerSize) {
            abandon();
            return;
        }
        body.append(reply->readAll());
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &guard, takeData);

    co_await reply.get();
    takeData();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (abandoned || reply->error() != QNetworkReply::NoError || !status.isValid())
        co_return std::nullopt;
    const int code = status.toInt();
    if (code < 200 || code > 299)
        co_return std::nullopt;
    co_return body;
}

} // namespace kavo
