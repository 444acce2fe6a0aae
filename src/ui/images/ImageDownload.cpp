#include "ImageDownload.h"

#include "model/Background.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kavo::ui {
namespace {

// Posters and logos are drawn at a few hundred points at most; a bigger picture is scaled
// down once so that 400 of them stay a bounded amount of memory.
constexpr int longestDecodedSide = 1280;

// The server answered in full. An HTTP error status still brings a body, judged like any
// other; a failed connection, a cut-off answer or an abandoned one brings nothing.
bool answeredInFull(const QNetworkReply& reply) {
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return true;
    const bool statusError =
        (error >= QNetworkReply::ContentAccessDenied &&
         error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return statusError && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace

ImageDownload::ImageDownload(QNetworkAccessManager& network, const QUrl& url, QObject* parent)
    : QObject(parent) {
    QNetworkRequest request(url);
    request.setTransferTimeout();
    m_reply = network.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maximumBytes)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &ImageDownload::received);
    connect(&m_decoding, &QFutureWatcher<QImage>::finished, this,
            [this] { emit finished(m_decoding.result()); });
}

ImageDownload::~ImageDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void ImageDownload::received() {
    QNetworkReply* reply = m_reply;
    m_reply.clear();
    reply->deleteLater();
    if (!answeredInFull(*reply)) {
        emit finished(QImage());
        return;
    }
    const QByteArray bytes = reply->readAll();
    m_decoding.setFuture(
        runInBackground([bytes] { return decodeImage(bytes, longestDecodedSide); }));
}

QImage decodeImage(const QByteArray& bytes, int longestSide) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > longestSide)
        reader.setScaledSize(size.scaled(longestSide, longestSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace kavo::ui
