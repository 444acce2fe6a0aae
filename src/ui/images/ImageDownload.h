#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kavo::ui {

// One image fetched from its address: a plain GET through the given client, the bytes
// decoded on the thread pool. finished() brings the image, or a null image when the request
// failed or the bytes are not an image; an HTTP error page counts by its bytes like any other
// answer. Deleting the download cancels it: the request is aborted and nothing is reported.
// A finished() handler that is done with it deletes it later, not at once.
class ImageDownload : public QObject {
    Q_OBJECT

public:
    // The most an answer may bring; a larger one is abandoned as a failure.
    static constexpr qint64 maximumBytes = 32 * 1024 * 1024;

    ImageDownload(QNetworkAccessManager& network, const QUrl& url, QObject* parent = nullptr);
    ~ImageDownload() override;

signals:
    void finished(const QImage& image);

private:
    void received();

    QPointer<QNetworkReply> m_reply;
    QFutureWatcher<QImage> m_decoding;
};

// The image the bytes encode, scaled down to fit `longestSide` on its longer side when it is
// larger, in a format that is quick to draw; a null image when the bytes are not an image.
QImage decodeImage(const QByteArray& bytes, int longestSide);

} // namespace kavo::ui
