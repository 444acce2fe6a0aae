/*
 * Runs the built kavo-panel executable as a child process and checks it end to end over HTTP.
 * PanelProcess starts the panel on port 0 and reads its first stdout line to learn the base URL.
 * It then builds player_api.php URLs under optional path prefixes such as "/fault/…".
 * PanelOverHttp shares one panel, with 30 channels, 50 films, 10 series and demo/demo credentials,
 * across its tests, while the account and file tests start processes of their own. Requests go
 * through fetch and fetchAll, and bodies are parsed by json, which records a failure when the JSON
 * is invalid.
 */
#include "HttpFetch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace kavo::panel::test;

namespace {

// The real kavo-panel, started on a free port and stopped with SIGTERM.
class PanelProcess {
public:
    explicit PanelProcess(const QStringList& arguments) {
        m_process.setProgram(QStringLiteral(KAVO_PANEL_EXECUTABLE));
        // "--port 0" comes first, so the panel picks a free port and reports it in its first
        // output line. Only stdout is read, and stderr is forwarded to the test's own stderr.
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} +
                               arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10'000))
            return;
        // Waits up to ten seconds for each chunk until a whole line is there. If the panel falls
        // silent first, the loop ends and the line read below is empty.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10'000)) {
        }
        const QByteArray line = m_process.readLine().trimmed();
        const QByteArray prefix = "kavo-panel listening on ";
        // Any other first line leaves m_base as an invalid URL, which the tests check before using
        // it.
        if (line.startsWith(prefix))
            m_base = QUrl(QString::fromUtf8(line.sliced(prefix.size())));
    }

    ~PanelProcess() {
        // The destructor kills rather than terminates, so it never waits on a clean shutdown.
        // Clean shutdown on SIGTERM is tested separately in PanelAccount.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5'000);
        }
    }

    const QUrl& base() const { return m_base; }
    QProcess& process() { return m_process; }

    QUrl api(const QString& prefix, const QString& user, const QString& pass,
             const QString& action = {}, const QString& extra = {}) const {
        // The prefix goes in front of the script path, for example "/fault/status=503" +
        // "/player_api.php".
        QUrl url = m_base;
        url.setPath(prefix + QStringLiteral("/player_api.php"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("username"), user);
        query.addQueryItem(QStringLiteral("password"), pass);
        if (!action.isEmpty())
            query.addQueryItem(QStringLiteral("action"), action);
        // The named items are percent-encoded by QUrlQuery. extra is appended after "&" as given,
        // so it must already be encoded, as "series_id=99999" is.
        QString text = query.toString(QUrl::FullyEncoded);
        if (!extra.isEmpty())
            text += u'&' + extra;
        url.setQuery(text, QUrl::StrictMode);
        return url;
    }

    QUrl demo(const QString& action = {}, const QString& prefix = {}) const {
        // With an empty action, the demo user's request gets the plain login answer.
        return api(prefix, QStringLiteral("demo"), QStringLiteral("demo"), action);
    }

private:
    QProcess m_process;
    QUrl m_base;
};

QJsonDocument json(const QByteArray& body) {
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(body, &error);
    // A parse error is a non-fatal expectation, and the null document is still returned, so the
    // test's later checks on it fail too instead of the test stopping.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document;
}

class PanelOverHttp : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once before the first test of the suite. TearDownTestSuite resets the pointer, and
        // the destructor then kills the process.
        panel = std::make_unique<PanelProcess>(
            QStringList{QStringLiteral("--live"), QStringLiteral("30"), QStringLiteral("--movies"),
                        QStringLiteral("50"), QStringLiteral("--series"), QStringLiteral("10"),
                        QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--pass"),
                        QStringLiteral("demo")});
    }
    static void TearDownTestSuite() { panel.reset(); }

    // Fails each test at once if the panel never printed its listening address.
    void SetUp() override { ASSERT_TRUE(panel->base().isValid()) << "no listening line"; }

    static inline std::unique_ptr<PanelProcess> panel;
    QNetworkAccessManager network;
};

TEST_F(PanelOverHttp, LogsInUnderAnyPrefix) {
    // An empty prefix and "/some/path" must both reach player_api.php and give the same login
    // answer.
    for (const auto& prefix : {QString(), QStringLiteral("/some/path")}) {
        const auto answer = fetch(network, panel->demo({}, prefix));
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.header("Content-Type"), "application/json");
        const auto login = json(answer.body).object();
        EXPECT_EQ(login["user_info"]["auth"].toInt(), 1);
        EXPECT_EQ(login["user_info"]["status"].toString(), u"Active");
        EXPECT_EQ(login["user_info"]["username"].toString(), u"demo");
        // server_info.port is sent as a JSON string, so it is converted before being compared with
        // the port from the listening line.
        EXPECT_EQ(login["server_info"]["port"].toString().toInt(), panel->base().port());
    }
}

TEST_F(PanelOverHttp, ServesTheCatalogue) {
    const auto live = json(fetch(network, panel->demo(QStringLiteral("get_live_streams"))).body);
    ASSERT_EQ(live.array().size(), 30);
    const auto channel = live.array().first().toObject();
    EXPECT_TRUE(channel["category_id"].isString());
    // Icons are absolute URLs built from the base address and the stream id, which is 1001 for the
    // first channel.
    EXPECT_EQ(channel["stream_icon"].toString(),
              panel->base().toString() + QStringLiteral("/images/live/1001.png"));
    EXPECT_EQ(
        json(fetch(network, panel->demo(QStringLiteral("get_vod_streams"))).body).array().size(),
        50);

    const auto series = json(fetch(network, panel->demo(QStringLiteral("get_series"))).body);
    ASSERT_EQ(series.array().size(), 10);
    // The first series' id is passed back as raw extra query text. Its episodes are keyed by
    // season number as a string, here "1".
    const int seriesID = series.array().first()["series_id"].toInt();
    const auto info =
        json(fetch(network, panel->api({}, QStringLiteral("demo"), QStringLiteral("demo"),
                                       QStringLiteral("get_series_info"),
                                       QStringLiteral("series_id=%1").arg(seriesID)))
                 .body)
            .object();
    EXPECT_EQ(info["info"]["name"], series.array().first()["name"]);
    const auto seasonOne = info["episodes"]["1"].toArray();
    ASSERT_FALSE(seasonOne.isEmpty());
    EXPECT_EQ(seasonOne.first()["episode_num"].toInt(), 1);
    EXPECT_GT(seasonOne.first()["info"]["duration_secs"].toInt(), 0);

    const auto unknown = fetch(
        network, panel->api({}, QStringLiteral("demo"), QStringLiteral("demo"),
                            QStringLiteral("get_series_info"), QStringLiteral("series_id=99999")));
    // The whole text is compared, so key order and spacing in the panel's answer matter.
    EXPECT_EQ(unknown.body, R"({"seasons":[],"info":[],"episodes":[]})");
    // An unknown action answers with an empty JSON array, not an error.
    EXPECT_EQ(fetch(network, panel->demo(QStringLiteral("get_everything"))).body, "[]");
}

// An empty fault means no /fault/ prefix, and an empty action means a plain login.
struct WrongCredentialsCase {
    const char* fault;
    const char* action;
    int status;
    const char* body; // nullptr: an HTML page
};

class WrongCredentials : public PanelOverHttp,
                         public testing::WithParamInterface<WrongCredentialsCase> {};

TEST_P(WrongCredentials, AnswerAsTheModeSays) {
    const auto& expected = GetParam();
    const QString prefix =
        *expected.fault ? QStringLiteral("/fault/") + QString::fromUtf8(expected.fault) : QString();
    const auto answer =
        fetch(network, panel->api(prefix, QStringLiteral("demo"), QStringLiteral("wrong"),
                                  QString::fromUtf8(expected.action)));
    EXPECT_EQ(answer.status, expected.status);
    // A null body means only "<html>" is looked for, while "" requires an empty body exactly.
    if (expected.body) {
        EXPECT_EQ(answer.body, expected.body);
    } else {
        EXPECT_TRUE(answer.body.contains("<html>")) << answer.body.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WrongCredentials,
    testing::Values(WrongCredentialsCase{"", "", 200, R"({"user_info":{"auth":0}})"},
                    WrongCredentialsCase{"", "get_live_streams", 200,
                                         R"({"user_info":{"auth":0}})"},
                    WrongCredentialsCase{"badcreds=html404", "", 404, nullptr},
                    WrongCredentialsCase{"badcreds=401", "get_series", 401, ""},
                    WrongCredentialsCase{"badcreds=403", "", 403, ""},
                    WrongCredentialsCase{"badcreds=884", "get_vod_streams", 884, ""},
                    // Limited to another action, the mode leaves this one at the default.
                    WrongCredentialsCase{"badcreds=403,only=get_series", "", 200,
                                         R"({"user_info":{"auth":0}})"}));

TEST_F(PanelOverHttp, InjectsFaults) {
    const QString action = QStringLiteral("get_live_streams");
    // The unfaulted get_live_streams body is the baseline that the damaged bodies are compared
    // with.
    const QByteArray normal = fetch(network, panel->demo(action)).body;
    const auto faulty = [&](const char* spec, const QString& which) {
        return fetch(network, panel->demo(which, QStringLiteral("/fault/") + QLatin1String(spec)));
    };

    EXPECT_EQ(faulty("status=503", action).status, 503);
    // Faults limited to one action leave the others alone.
    EXPECT_EQ(faulty("status=500,only=get_vod_streams", action).body, normal);
    // A login request carries no action, and only=login still matches it.
    EXPECT_EQ(faulty("status=500,only=login", QString()).status, 500);

    const auto truncated = faulty("body=truncated", action);
    // Truncation keeps the first half, rounded down, and Content-Length matches the cut length: a
    // 1001-byte body would give 500 bytes.
    EXPECT_EQ(truncated.body, normal.first(normal.size() / 2));
    EXPECT_EQ(truncated.header("Content-Length"), QByteArray::number(normal.size() / 2));

    QByteArray badUtf8 = faulty("body=badutf8", action).body;
    // Exactly one 0xFF byte is inserted, and removing it must give the normal body back.
    ASSERT_EQ(badUtf8.count('\xFF'), 1);
    EXPECT_EQ(badUtf8.remove(badUtf8.indexOf('\xFF'), 1), normal);

    EXPECT_TRUE(json(faulty("body=object", action).body).isObject());
    EXPECT_TRUE(faulty("body=empty", action).body.isEmpty());
    QJsonParseError error;
    QJsonDocument::fromJson(faulty("body=malformed", action).body, &error);
    EXPECT_NE(error.error, QJsonParseError::NoError);
    EXPECT_TRUE(faulty("body=html", action).body.contains("<html>"));

    const auto huge = faulty("body=huge:300000", action);
    // The huge body comes within 1000 bytes of the size asked for and is still a valid JSON array
    // with over 1000 entries.
    EXPECT_EQ(huge.header("Content-Length"), QByteArray::number(huge.body.size()));
    EXPECT_NEAR(double(huge.body.size()), 300000.0, 1000.0);
    EXPECT_GT(json(huge.body).array().size(), 1000);
    const auto chunked = faulty("body=chunked-huge:300000", action);
    EXPECT_EQ(chunked.header("Transfer-Encoding"), "chunked");
    // The chunked variant sends the same bytes as the huge one, framed with Transfer-Encoding:
    // chunked instead of a length.
    EXPECT_EQ(chunked.body, huge.body);

    // An unknown item after a valid one gives 400, and the body names the bad item, as in the
    // parser tests.
    const auto unknown = faulty("delay=1,sparkle=on", action);
    EXPECT_EQ(unknown.status, 400);
    EXPECT_TRUE(unknown.body.contains("sparkle=on")) << unknown.body.toStdString();
}

TEST_F(PanelOverHttp, WaitsAsTold) {
    QElapsedTimer clock;
    clock.start();
    // A stall of 400 ms takes at least that long and then answers with the same body as an
    // unfaulted request.
    const auto stalled = fetch(network, panel->demo(QStringLiteral("get_vod_streams"),
                                                    QStringLiteral("/fault/stall=400")));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_EQ(stalled.body, fetch(network, panel->demo(QStringLiteral("get_vod_streams"))).body);

    // Four delayed requests at once take about one delay, not four.
    QList<QNetworkRequest> requests;
    // fetchAll sends all four delayed logins together. Under 1500 ms means the panel waits out the
    // delays concurrently, since four one after another would take 2000 ms.
    for (int i = 0; i < 4; ++i)
        requests.append(QNetworkRequest(panel->demo({}, QStringLiteral("/fault/delay=500"))));
    clock.restart();
    const auto answers = fetchAll(network, requests);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 500);
    EXPECT_LT(elapsed, 1500);
    for (const auto& answer : answers)
        EXPECT_EQ(answer.status, 200);
}

TEST_F(PanelOverHttp, ServesPostersInRanges) {
    QUrl url = panel->base();
    url.setPath(QStringLiteral("/images/movie/100001.png"));
    const auto whole = fetch(network, url);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.header("Content-Type"), "image/png");
    EXPECT_TRUE(whole.body.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(whole.header("Accept-Ranges"), "bytes");

    // Ranges are inclusive: bytes 10-29 are 20 bytes from offset 10, and Content-Range gives the
    // total size after the slash.
    const auto part = fetch(network, url, {{"Range", "bytes=10-29"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, whole.body.sliced(10, 20));
    EXPECT_EQ(part.header("Content-Range"), "bytes 10-29/" + QByteArray::number(whole.body.size()));

    // A range starting past the end of the poster gives 416.
    const auto beyond = fetch(network, url, {{"Range", "bytes=999999-"}});
    EXPECT_EQ(beyond.status, 416);

    // An unknown image kind, a missing film and an unknown script all give 404.
    url.setPath(QStringLiteral("/images/poster/1.png"));
    EXPECT_EQ(fetch(network, url).status, 404);
    // A film the catalogue does not have.
    url.setPath(QStringLiteral("/movie/demo/demo/99.mp4"));
    EXPECT_EQ(fetch(network, url).status, 404);
    url.setPath(QStringLiteral("/stats.php"));
    EXPECT_EQ(fetch(network, url).status, 404);
}

TEST(PanelAccount, RejectsAndRestrictsAsConfigured) {
    // This test needs its own process because the wrong-credential mode and account status are set
    // on the command line instead of by a fault prefix.
    PanelProcess panel({QStringLiteral("--bad-credentials"), QStringLiteral("403"),
                        QStringLiteral("--account-status"), QStringLiteral("Expired")});
    ASSERT_TRUE(panel.base().isValid());
    QNetworkAccessManager network;

    const auto wrong = fetch(network, panel.api({}, QStringLiteral("demo"), QStringLiteral("x")));
    // With --bad-credentials 403, a wrong password gets 403 and an empty body with no fault prefix
    // needed.
    EXPECT_EQ(wrong.status, 403);
    EXPECT_TRUE(wrong.body.isEmpty());

    const auto login = json(fetch(network, panel.demo()).body).object();
    EXPECT_EQ(login["user_info"]["auth"].toInt(), 1);
    EXPECT_EQ(login["user_info"]["status"].toString(), u"Expired");
    // An account that is not active gets itself instead of a list.
    const auto list =
        json(fetch(network, panel.demo(QStringLiteral("get_live_streams"))).body).object();
    // For an account whose status is not Active, a list action answers with the login object
    // instead of a list.
    EXPECT_EQ(list["user_info"]["status"].toString(), u"Expired");

    // terminate sends SIGTERM on Unix. The panel must then exit normally with code 0 within five
    // seconds.
    panel.process().terminate();
    ASSERT_TRUE(panel.process().waitForFinished(5'000));
    EXPECT_EQ(panel.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(panel.process().exitCode(), 0);
}

QByteArray writeAndRead(const QStringList& arguments, const QString& file) {
    QTemporaryDir directory;
    QProcess process;
    // Runs the panel with --write into a temporary directory and waits up to a minute for it to
    // exit with code 0. All seven JSON files must exist, and the named one is returned. The file
    // is read before the temporary directory is removed on return.
    process.start(QStringLiteral(KAVO_PANEL_EXECUTABLE),
                  arguments + QStringList{QStringLiteral("--write"), directory.path()});
    EXPECT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0);
    for (const char* name :
         {"live_streams.json", "vod_streams.json", "series.json", "live_categories.json",
          "vod_categories.json", "series_categories.json", "login.json"})
        EXPECT_TRUE(QFile::exists(QDir(directory.path()).filePath(QLatin1String(name)))) << name;
    QFile answer(QDir(directory.path()).filePath(file));
    EXPECT_TRUE(answer.open(QIODevice::ReadOnly));
    return answer.readAll();
}

TEST(PanelFiles, SameSeedSameCatalogue) {
    const QStringList small{QStringLiteral("--movies"), QStringLiteral("40")};
    const QByteArray first = writeAndRead(small, QStringLiteral("vod_streams.json"));
    EXPECT_EQ(json(first).array().size(), 40);
    // Two runs with the same arguments must write byte-identical files, and adding "--seed 2" must
    // change the film list.
    EXPECT_EQ(writeAndRead(small, QStringLiteral("vod_streams.json")), first);
    EXPECT_NE(writeAndRead(small + QStringList{QStringLiteral("--seed"), QStringLiteral("2")},
                           QStringLiteral("vod_streams.json")),
              first);
}

} // namespace
