/*
 * Exercises the asynchronous image download against a running panel and against a loopback server
 * that sends any raw HTTP answer. Each download is awaited through its finished signal, whose
 * first argument is the decoded image, null on failure. The counting network manager logs
 * requests, so a test can check that one download makes one request. Other cases cover an error
 * status that still carries an image, a body cut short of its declared length, deleting a download
 * mid-request, and decodeImage's scaling down to a maximum width.
 */
#include "ui/images/ImageDownload.h"

#include "CountingNetwork.h"
#include "PanelProcess.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace kavo::ui {
namespace {

// Encodes a solid image of the given size as PNG bytes in memory, for use as a reply body or as
// decoder input.
QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A loopback server that answers every connection with `answer` once the request has
// arrived, then closes it; an empty answer keeps the connection open without a word.
class RawServer {
public:
    explicit RawServer(QByteArray answer)
        : m_answer(std::move(answer)) {
        // m_socket keeps only the latest connection; each test that uses this server makes a
        // single request.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            m_socket = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The request is drained before answering, so the reply goes out only after the
                // client has sent it. With an empty answer the socket stays open and silent.
                socket->readAll();
                if (m_answer.isEmpty())
                    return;
                socket->write(m_answer);
                socket->disconnectFromHost();
            });
        });
        // No port is given, so a free one is picked; url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/poster.png").arg(m_server.serverPort()));
    }
    QTcpServer& server() { return m_server; }
    QTcpSocket* socket() const { return m_socket; }

private:
    QByteArray m_answer;
    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
};

// A length of -1 declares the body's real size. A larger length promises more bytes than are sent,
// as the cut-off case needs.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body, qsizetype length = -1) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
           QByteArray::number(length < 0 ? body.size() : length) + "\r\nConnection: close\r\n\r\n" +
           body;
}

class ImageDownloadTest : public ::testing::Test {
protected:
    // The image a download of `url` brings; a null image for a failure.
    QImage fetch(const QUrl& url) {
        ImageDownload download(m_network, url);
        QSignalSpy finished(&download, &ImageDownload::finished);
        // Twenty seconds bounds a hung download. On timeout the failure names the URL and fetch
        // returns a null image.
        EXPECT_TRUE(finished.wait(20000)) << url.toString().toStdString();
        if (finished.isEmpty())
            return {};
        // The first emission's first argument is the image.
        return finished.first().first().value<QImage>();
    }

    QUrl panelURL(const QString& path) const {
        QUrl url = m_panel.url();
        url.setPath(path);
        return url;
    }

    test::PanelProcess m_panel;
    test::RequestLog m_requests;
    test::CountingNetworkAccessManager m_network{m_requests};
};

TEST_F(ImageDownloadTest, APosterOfThePanel) {
    ASSERT_TRUE(m_panel.isRunning());
    const QUrl url = panelURL(QStringLiteral("/images/movie/1042.png"));
    const QImage image = fetch(url);
    EXPECT_EQ(image.size(), QSize(180, 270));
    // Exactly one logged request shows the download neither retried nor duplicated its request.
    EXPECT_EQ(m_requests.count(url), 1);
}

TEST_F(ImageDownloadTest, WhatIsNotAnImageFails) {
    ASSERT_TRUE(m_panel.isRunning());
    // A 404 page, the panel's JSON, and a refused connection.
    EXPECT_TRUE(fetch(panelURL(QStringLiteral("/images/nothing/1.png"))).isNull());
    QUrl json = panelURL(QStringLiteral("/player_api.php"));
    json.setQuery(QStringLiteral("username=demo&password=demo"));
    EXPECT_TRUE(fetch(json).isNull());
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // A port that was bound and then released has nothing listening, so the download's connection
    // is refused.
    closed.close();
    EXPECT_TRUE(fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/a.png").arg(port))).isNull());
}

TEST_F(ImageDownloadTest, AnErrorStatusWithAnImageStillShowsIt) {
    RawServer server(httpAnswer("404 Not Found", png(QSize(12, 18))));
    EXPECT_EQ(fetch(server.url()).size(), QSize(12, 18));
}

TEST_F(ImageDownloadTest, ACutOffAnswerFails) {
    const QByteArray bytes = png(QSize(300, 300));
    // The header promises bytes.size() bytes, but only half arrive before the close, and the
    // truncated PNG gives a null image.
    RawServer server(httpAnswer("200 OK", bytes.left(bytes.size() / 2), bytes.size()));
    EXPECT_TRUE(fetch(server.url()).isNull());
}

TEST_F(ImageDownloadTest, DeletingTheDownloadAbortsTheRequest) {
    RawServer server({}); // never answers
    auto download = std::make_unique<ImageDownload>(m_network, server.url());
    QSignalSpy finished(download.get(), &ImageDownload::finished);
    QSignalSpy connected(&server.server(), &QTcpServer::newConnection);
    // The test waits for the connection and then for the request bytes, so the deletion happens
    // while the request is in flight.
    ASSERT_TRUE(connected.wait(10000));
    QTcpSocket* socket = server.socket();
    ASSERT_TRUE(socket);
    // Once the request has arrived, the download goes.
    QSignalSpy requested(socket, &QTcpSocket::readyRead);
    ASSERT_TRUE(requested.wait(10000));
    QSignalSpy closed(socket, &QTcpSocket::disconnected);
    // Destroying the download closes the server's socket, and finished never fires for it.
    download.reset();
    EXPECT_TRUE(closed.wait(10000));
    EXPECT_TRUE(finished.isEmpty());
}

TEST(DecodeImage, ScalesALargePictureDown) {
    // 3000 by 1000 scaled to width 1280 keeps the 3:1 ratio: 1000 × 1280 / 3000 = 426.67,
    // truncated to 426. A picture narrower than 1280 keeps its size.
    EXPECT_EQ(decodeImage(png(QSize(3000, 1000)), 1280).size(), QSize(1280, 426));
    EXPECT_EQ(decodeImage(png(QSize(200, 300)), 1280).size(), QSize(200, 300));
    EXPECT_TRUE(decodeImage("<html>not found</html>", 1280).isNull());
    // A PNG cut to its first 60 bytes lacks the rest of its data, so a valid start alone still
    // gives a null image.
    EXPECT_TRUE(decodeImage(png(QSize(40, 40)).left(60), 1280).isNull());
}

} // namespace
} // namespace kavo::ui
