/*
 * Checks, with no panel, how the client builds addresses: the player_api.php query with the
 * credentials first, their percent-encoding, and the live, movie and episode stream paths. It also
 * checks that requests without credentials, or to addresses that are not HTTP, fail before
 * connecting. Finally it pins the exact error texts.
 */
#include "QtPrinters.h"
#include "api/XtreamAPI.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace kavo {
namespace {

XtreamAPI clientFor(const QString& host, const QString& user = "demo",
                    const QString& pass = "demo") {
    return XtreamAPI(AppConfig::fromServer({QUuid(), "S", host, user, pass, false, false}));
}

TEST(RequestAddress, LoginHasExactlyTheTwoCredentialsInOrder) {
    // makeURL with no action gives the login address, whose query holds only username and then
    // password.
    const auto url = XtreamAPI(AppConfig{placeholderAddress(), "u", "p"}).makeURL();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), "/player_api.php");
    EXPECT_EQ(url->query(QUrl::FullyEncoded), "username=u&password=p");
}

TEST(RequestAddress, ActionAndParametersFollowTheCredentials) {
    const auto url = clientFor("http://panel.example:8080/iptv/")
                         .makeURL(XtreamAction::seriesInfo, {{"series_id", "42"}});
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(QUrl::FullyEncoded),
              "http://panel.example:8080/iptv/player_api.php"
              "?username=demo&password=demo&action=get_series_info&series_id=42");
}

TEST(RequestAddress, CredentialsArePercentEncodedAsQueryComponents) {
    const auto url = clientFor("http://p.example", "a b", "p+w&x=y#z/é").makeURL();
    ASSERT_TRUE(url);
    // "+", "&", "=", "#" and "/" are escaped, and é goes out as its two UTF-8 bytes, so decoding
    // the query gives back the password exactly.
    EXPECT_EQ(url->query(QUrl::FullyEncoded), "username=a%20b&password=p%2Bw%26x%3Dy%23z%2F%C3%A9");
    const QUrlQuery query(*url);
    EXPECT_EQ(query.queryItemValue("password", QUrl::FullyDecoded), "p+w&x=y#z/é");
}

TEST(StreamAddresses, SegmentsAndExtensions) {
    // In stream paths the credentials are path segments, so the "/" in "p/w" must be escaped or it
    // would split the segment in two.
    const XtreamAPI api = clientFor("http://p.example:8080/", "a b", "p/w");
    EXPECT_EQ(api.liveURL(1234).toString(QUrl::FullyEncoded),
              "http://p.example:8080/live/a%20b/p%2Fw/1234.m3u8");

    Movie movie;
    movie.id = 42;
    // A movie with no container extension gets ".mp4", and so does an episode once its extension
    // is reset.
    EXPECT_EQ(api.movieURL(movie).toString(QUrl::FullyEncoded),
              "http://p.example:8080/movie/a%20b/p%2Fw/42.mp4");
    movie.containerExtension = "mkv";
    EXPECT_TRUE(api.movieURL(movie).toString().endsWith("/42.mkv"));

    Episode episode;
    episode.id = "9001";
    episode.containerExtension = "mkv";
    EXPECT_EQ(api.episodeURL(episode).toString(QUrl::FullyEncoded),
              "http://p.example:8080/series/a%20b/p%2Fw/9001.mkv");
    episode.containerExtension.reset();
    EXPECT_TRUE(api.episodeURL(episode).toString().endsWith("/9001.mp4"));

    // Decoding each segment on its own shows the last four are kind, user, password and file. For
    // example, "p%2Fw" comes back as the single segment "p/w".
    QStringList segments;
    for (const QString& segment : api.liveURL(1234).path(QUrl::FullyEncoded).split('/'))
        segments.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    EXPECT_EQ(segments.mid(segments.size() - 4), (QStringList{"live", "a b", "p/w", "1234.m3u8"}));
}

// A listening socket that only counts who connects to it.
class CountingServer {
public:
    CountingServer() {
        server.listen(QHostAddress::LocalHost);
        // Counts each connection and deletes its socket at once; a client that connected would
        // fail, but the count would show it.
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            ++connections;
            delete server.nextPendingConnection();
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;
    int connections = 0;
};

TEST(RequestRefusal, WithoutCredentialsNothingIsSentButAddressesAreBuilt) {
    CountingServer server;
    // A missing password or a missing user alone is enough to refuse every request with
    // notConfigured. Stream addresses are still built either way.
    for (const auto& [user, pass] : {std::pair<QString, QString>{"demo", ""}, {"", "demo"}}) {
        const XtreamAPI api = clientFor(server.url(), user, pass);
        const auto login = QCoro::waitFor(api.login());
        ASSERT_FALSE(login);
        EXPECT_EQ(login.error().description(), QStringLiteral("لم يتم إعداد بيانات الدخول."));
        const auto list = QCoro::waitFor(api.fetch<Movie>(XtreamAction::movieStreams));
        ASSERT_FALSE(list);
        EXPECT_EQ(list.error(), XtreamError::notConfigured());
        EXPECT_FALSE(QCoro::waitFor(api.seriesInfo(1)));
        EXPECT_TRUE(api.liveURL(1).isValid());
    }
    // Neither pair of credentials led to a connection.
    EXPECT_EQ(server.connections, 0);
}

TEST(RequestRefusal, AddressesThatAreNotHttpAreNeverRead) {
    // A file address, a host with no scheme and a data address must all fail as network errors.
    for (const char* host : {"file:///etc", "panel.example.com", "data:text/plain,x"}) {
        const auto login = QCoro::waitFor(clientFor(QString::fromLatin1(host)).login());
        ASSERT_FALSE(login) << host;
        EXPECT_EQ(login.error().kind(), XtreamError::Kind::network) << host;
    }
}

// The texts are pinned exactly; network and decoding append the detail they are given after their
// prefix.
TEST(ErrorDescriptions, ExactTexts) {
    EXPECT_EQ(XtreamError::badResponse(404).description(),
              QStringLiteral("استجابة غير متوقعة من السيرفر (404)."));
    EXPECT_EQ(XtreamError::network("x").description(), QStringLiteral("تعذّر الاتصال بالسيرفر: x"));
    EXPECT_EQ(XtreamError::decoding("y").description(),
              QStringLiteral("تعذّرت قراءة بيانات السيرفر: y"));
    EXPECT_EQ(XtreamError::notConfigured().description(),
              QStringLiteral("لم يتم إعداد بيانات الدخول."));
    EXPECT_EQ(XtreamError::authFailed().description(),
              QStringLiteral("فشل تسجيل الدخول. تحقق من بيانات الاشتراك."));
}

} // namespace
} // namespace kavo
