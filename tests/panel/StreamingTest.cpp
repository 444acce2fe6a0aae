/*
 * Runs a real Panel on a port chosen by the system and talks to it over HTTP with the fetch helper
 * and a QNetworkAccessManager. The fixture writes a little over 3 MiB of seeded random bytes to a
 * temporary file. FileMedia serves that file as the one film, and a short playlist from memory as
 * the one live stream. The tests check whole and ranged film bodies, HEAD answers, credential and
 * not-found statuses, the delay and status faults taken from path prefixes, and pages added to the
 * panel's router at run time.
 */
#include "HttpFetch.h"
#include "Panel.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace kavo::panel;
using namespace kavo::panel::test;

namespace {

// Films come from one file on disk; live playlists are made in memory.
class FileMedia final : public MediaProvider {
public:
    explicit FileMedia(QString path)
        : m_path(std::move(path)) {}

    // Only two requests are answered: the film "100001.mp4" from the file on disk and the live
    // "1001.m3u8" from memory; any other item gives nullopt, which the panel is expected to answer
    // with 404.
    std::optional<MediaItem> find(const MediaRequest& request) override {
        if (request.kind == MediaKind::movie && request.file == u"100001.mp4")
            return MediaItem{"video/mp4", m_path};
        if (request.kind == MediaKind::live && request.file == u"1001.m3u8")
            return MediaItem{"application/vnd.apple.mpegurl", QByteArray(playlist)};
        return std::nullopt;
    }

    static constexpr const char* playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n";

private:
    QString m_path;
};

class Streaming : public testing::Test {
protected:
    void SetUp() override {
        // Several times the connection's high-water mark, so the body goes out in pieces.
        content.resize(3 * 1024 * 1024 + 17);
        // A fixed seed gives the same bytes on every run, and random bytes make any dropped,
        // repeated or reordered piece of a response show up in the byte comparison.
        QRandomGenerator generator(42);
        for (auto& byte : content)
            byte = char(generator.bounded(256));
        ASSERT_TRUE(file.open());
        // A short write would leave the file smaller than content, and every body comparison would
        // then fail for the wrong reason.
        ASSERT_EQ(file.write(content), content.size());
        // Flushed so the panel, which opens the file by name, sees every byte.
        file.flush();

        PanelOptions options;
        // Port 0 leaves the choice of port to the system, so url() builds addresses from baseURL()
        // instead of a fixed port.
        options.port = 0;
        options.shape = {3, 3, 1, 1};
        panel = std::make_unique<Panel>(options, std::make_unique<FileMedia>(file.fileName()));
        // start() must return an empty string for the tests to go on.
        ASSERT_TRUE(panel->start().isEmpty());
    }

    QUrl url(const QString& path) const { return QUrl(panel->baseURL() + path); }

    QByteArray content;
    QTemporaryFile file;
    std::unique_ptr<Panel> panel;
    QNetworkAccessManager network;
};

TEST_F(Streaming, SendsFilesWholeAndInRanges) {
    const QUrl film = url(QStringLiteral("/movie/demo/demo/100001.mp4"));
    const auto whole = fetch(network, film);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.header("Content-Type"), "video/mp4");
    EXPECT_EQ(whole.body.size(), content.size());
    EXPECT_TRUE(whole.body == content);

    const QByteArray size = QByteArray::number(content.size());
    // Each entry gives the expected start and length; "bytes=-17" asks for the final 17 bytes, so
    // first is content.size() - 17.
    const struct {
        QByteArray range;
        qint64 first;
        qint64 length;
    } ranges[] = {{"bytes=0-0", 0, 1},
                  {"bytes=1000000-1999999", 1000000, 1000000},
                  {"bytes=3000000-", 3000000, content.size() - 3000000},
                  {"bytes=-17", content.size() - 17, 17}};
    for (const auto& [range, first, length] : ranges) {
        const auto part = fetch(network, film, {{"Range", range}});
        EXPECT_EQ(part.status, 206) << range.toStdString();
        // The end in Content-Range is inclusive, first + length - 1; for "bytes=0-0" that is
        // "bytes 0-0/3145745".
        EXPECT_EQ(part.header("Content-Range"), "bytes " + QByteArray::number(first) + '-' +
                                                    QByteArray::number(first + length - 1) + '/' +
                                                    size);
        EXPECT_TRUE(part.body == content.sliced(first, length)) << range.toStdString();
    }

    // A HEAD request must report the full Content-Length but carry no body.
    const auto head = fetch(network, film, {}, "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("Content-Length"), size);
    EXPECT_TRUE(head.body.isEmpty());
}

TEST_F(Streaming, AsksTheProviderWithCredentialsChecked) {
    const auto playlist = fetch(network, url(QStringLiteral("/live/demo/demo/1001.m3u8")));
    EXPECT_EQ(playlist.status, 200);
    EXPECT_EQ(playlist.body, FileMedia::playlist);
    // The wrong password gives 401, while valid credentials for an item the provider lacks give
    // 404.
    EXPECT_EQ(fetch(network, url(QStringLiteral("/live/demo/wrong/1001.m3u8"))).status, 401);
    EXPECT_EQ(fetch(network, url(QStringLiteral("/series/demo/demo/1.mkv"))).status, 404);
}

TEST_F(Streaming, MediaAnswerLateOrWithTheStatusAFaultAsksFor) {
    QElapsedTimer waited;
    waited.start();
    // With delay=400 the answer must take at least 400 ms and still bring the whole film.
    const auto late =
        fetch(network, url(QStringLiteral("/fault/delay=400/movie/demo/demo/100001.mp4")));
    EXPECT_GE(waited.elapsed(), 400);
    EXPECT_EQ(late.status, 200);
    EXPECT_TRUE(late.body == content);
    EXPECT_EQ(
        fetch(network, url(QStringLiteral("/fault/status=503/movie/demo/demo/100001.mp4"))).status,
        503);
    // A fault prefix does not skip the credential check: a wrong password still gives 401.
    EXPECT_EQ(
        fetch(network, url(QStringLiteral("/fault/delay=0/movie/demo/wrong/100001.mp4"))).status,
        401);
    // A fault spec that cannot be parsed makes the request itself fail with 400.
    EXPECT_EQ(
        fetch(network, url(QStringLiteral("/fault/nonsense/live/demo/demo/1001.m3u8"))).status,
        400);
}

TEST_F(Streaming, RoutesAddedPages) {
    // The handler receives the parsed query; the expected body "json\n" shows that text() ends the
    // text with a newline.
    panel->router().addPage(QStringLiteral("/stats.php"), [](const HttpRequest&, const Query& q) {
        return HttpResponse::text(200, q.value(u"format").value_or(QStringLiteral("none")));
    });
    EXPECT_EQ(fetch(network, url(QStringLiteral("/stats.php?format=json"))).body, "json\n");
    // Only added pages are served, so "/index.php" stays 404.
    EXPECT_EQ(fetch(network, url(QStringLiteral("/index.php"))).status, 404);
}

} // namespace
