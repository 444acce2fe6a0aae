// kavo-panel --chaos: which answers it spoils and how, decided by the seed; and the options
// that start it and TLS.

#include "Chaos.h"

#include "HttpFetch.h"
#include "PanelOptions.h"

#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace kavo::panel;
using namespace kavo::panel::test;

namespace {

QByteArray whole(HttpBody& body) {
    QByteArray bytes;
    for (QByteArray piece = body.read(7); !piece.isEmpty(); piece = body.read(7))
        bytes += piece;
    return bytes;
}

TEST(ChaosChoice, TheSeedDecidesTheSequenceAndEveryMischiefTurnsUp) {
    constexpr int requests = 4000;
    std::map<Mischief, int> counts;
    bool differs = false;
    for (int i = 0; i < requests; ++i) {
        const Mischief mischief = chooseMischief(7, quint64(i));
        EXPECT_EQ(chooseMischief(7, quint64(i)), mischief);
        differs = differs || chooseMischief(8, quint64(i)) != mischief;
        ++counts[mischief];
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(counts.size(), 10u);
    EXPECT_NEAR(counts[Mischief::none], requests * 0.4, requests * 0.05);
    for (const auto& [mischief, count] : counts)
        EXPECT_GT(count, requests / 50) << int(mischief);
}

TEST(ChaosChoice, EachMischiefChangesTheAnswerAsItsNameSays) {
    const QByteArray json = R"([{"stream_id":1,"name":"a"},{"stream_id":2,"name":"b"}])";
    const auto answer = [&] { return HttpResponse::bytes(200, "application/json", json); };
    for (quint64 request = 0; request < 20; ++request) {
        const HttpResponse delayed = withMischief(answer(), Mischief::delay, 3, request);
        EXPECT_GE(delayed.delayMs, 100);
        EXPECT_LE(delayed.delayMs, 2500);
        EXPECT_EQ(whole(*delayed.body), json);

        const HttpResponse truncated = withMischief(answer(), Mischief::truncate, 3, request);
        EXPECT_EQ(whole(*truncated.body), json.first(json.size() / 2));

        const HttpResponse cut = withMischief(answer(), Mischief::cut, 3, request);
        EXPECT_EQ(cut.body->size(), json.size());
        const QByteArray sent = whole(*cut.body);
        EXPECT_LT(sent.size(), json.size());
        EXPECT_TRUE(json.startsWith(sent));

        EXPECT_TRUE(withMischief(answer(), Mischief::reset, 3, request).reset);

        const HttpResponse failed = withMischief(answer(), Mischief::serverError, 3, request);
        EXPECT_TRUE(QList<int>({500, 502, 503, 504}).contains(failed.status)) << failed.status;
        EXPECT_TRUE(whole(*failed.body).contains("<html>"));

        const HttpResponse odd = withMischief(answer(), Mischief::status884, 3, request);
        EXPECT_EQ(odd.status, 884);
        EXPECT_FALSE(odd.body);

        const HttpResponse page = withMischief(answer(), Mischief::htmlPage, 3, request);
        EXPECT_EQ(page.status, 200);
        EXPECT_TRUE(page.header("Content-Type")->startsWith("text/html"));

        const HttpResponse trickled = withMischief(answer(), Mischief::trickle, 3, request);
        ASSERT_TRUE(trickled.trickle);
        EXPECT_GE(trickled.trickle->pieceBytes, 256);
        EXPECT_LE(trickled.trickle->intervalMs, 60);

        const HttpResponse stalled = withMischief(answer(), Mischief::stall, 3, request);
        ASSERT_TRUE(stalled.stallMs);
        EXPECT_LE(*stalled.stallMs, 2500);

        const HttpResponse untouched = withMischief(answer(), Mischief::none, 3, request);
        EXPECT_EQ(untouched.status, 200);
        EXPECT_EQ(whole(*untouched.body), json);
    }
}

TEST(PanelOptionsParsing, TlsTakesTwoFilesAndChaosASeed) {
    const auto parsed = [](const QStringList& arguments) {
        return parseOptions(QStringList{"kavo-panel"} + arguments);
    };
    const OptionsOutcome both = parsed({"--chaos", "42", "--tls", "a.crt", "a.key", "--port", "0"});
    const auto* options = std::get_if<PanelOptions>(&both.value);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->chaosSeed, 42u);
    EXPECT_EQ(options->tlsCertificate, "a.crt");
    EXPECT_EQ(options->tlsKey, "a.key");
    EXPECT_EQ(options->port, 0);

    const OptionsOutcome plain = parsed({});
    EXPECT_FALSE(std::get<PanelOptions>(plain.value).chaosSeed);
    EXPECT_TRUE(std::get<PanelOptions>(plain.value).tlsCertificate.isEmpty());

    for (const QStringList& wrong :
         {QStringList{"--tls", "a.crt"}, QStringList{"--tls", "a.crt", "--port", "0"},
          QStringList{"--chaos", "soon"}}) {
        const OptionsOutcome outcome = parsed(wrong);
        EXPECT_TRUE(outcome.isError);
        EXPECT_TRUE(std::holds_alternative<QString>(outcome.value))
            << wrong.join(' ').toStdString();
    }
    const OptionsOutcome help = parsed({"--help"});
    EXPECT_TRUE(std::get<QString>(help.value).contains("--chaos <SEED>"));
    EXPECT_TRUE(std::get<QString>(help.value).contains("--tls <CERT KEY>"));
}

// The real tool with --chaos over HTTP.
class ChaosOverHttp : public testing::Test {
protected:
    void SetUp() override {
        panel.setProgram(QStringLiteral(KAVO_PANEL_EXECUTABLE));
        panel.setArguments({"--port", "0", "--chaos", "5", "--movies", "200"});
        panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        panel.start();
        ASSERT_TRUE(panel.waitForStarted(10'000));
        while (!panel.canReadLine() && panel.waitForReadyRead(10'000)) {
        }
        const QByteArray line = panel.readLine().trimmed();
        const QByteArray prefix = "kavo-panel listening on ";
        ASSERT_TRUE(line.startsWith(prefix)) << line.toStdString();
        base = QUrl(QString::fromUtf8(line.sliced(prefix.size())));
    }
    void TearDown() override {
        panel.kill();
        panel.waitForFinished(5'000);
    }
    QUrl films(const QString& prefix = {}) const {
        QUrl url = base;
        url.setPath(prefix + "/player_api.php");
        url.setQuery("username=demo&password=demo&action=get_vod_streams");
        return url;
    }

    QProcess panel;
    QUrl base;
    QNetworkAccessManager network;
};

// What came back on one connection that sent one request and read until the end.
struct RawAnswer {
    QByteArray bytes;
    bool reset = false;

    int status() const { return bytes.split(' ').value(1).toInt(); }
    QByteArray body() const { return bytes.sliced(bytes.indexOf("\r\n\r\n") + 4); }
    qint64 announcedLength() const {
        const qsizetype at = bytes.indexOf("Content-Length: ");
        return at < 0 ? -1 : bytes.mid(at + 16, bytes.indexOf('\r', at) - at - 16).toLongLong();
    }
};

// Each request on a connection of its own, all at once, so the panel numbers exactly these.
QList<RawAnswer> rawRequests(const QUrl& url, int count) {
    QList<RawAnswer> answers(count);
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QEventLoop loop;
    int open = count;
    const QByteArray request = "GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                               " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        auto& socket = sockets.emplace_back(std::make_unique<QTcpSocket>());
        QTcpSocket* raw = socket.get();
        RawAnswer& answer = answers[i];
        QObject::connect(raw, &QTcpSocket::connected, raw, [raw, request] { raw->write(request); });
        QObject::connect(raw, &QTcpSocket::readyRead, raw,
                         [raw, &answer] { answer.bytes += raw->readAll(); });
        QObject::connect(raw, &QTcpSocket::errorOccurred, raw,
                         [raw, &answer](QAbstractSocket::SocketError error) {
                             answer.bytes += raw->readAll();
                             answer.reset = error != QAbstractSocket::RemoteHostClosedError ||
                                            answer.bytes.isEmpty();
                         });
        QObject::connect(raw, &QTcpSocket::disconnected, &loop, [&open, &loop] {
            if (--open == 0)
                loop.quit();
        });
        raw->connectToHost(QHostAddress::LocalHost, quint16(url.port()));
    }
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    loop.exec();
    return answers;
}

TEST_F(ChaosOverHttp, SpoilsExactlyTheAnswersTheSeedNamesButNoneThatNamesItsFaults) {
    // A request under /fault/ gets exactly what it asks for, here nothing wrong, and is not
    // numbered among the chaotic ones.
    const QUrl clean = films("/fault/delay=0");
    const QByteArray reference = fetch(network, clean).body;
    ASSERT_GT(reference.size(), 10'000);
    for (const Fetched& answer :
         fetchAll(network, QList<QNetworkRequest>(10, QNetworkRequest(clean)))) {
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, reference);
    }

    constexpr int count = 100;
    std::map<Mischief, int> expected;
    for (int i = 0; i < count; ++i)
        ++expected[chooseMischief(5, quint64(i))];
    std::map<QString, int> seen;
    for (const RawAnswer& answer : rawRequests(films(), count)) {
        if (answer.reset)
            ++seen["reset"];
        else if (answer.status() == 884)
            ++seen["884"];
        else if (answer.status() >= 500)
            ++seen["server error"];
        else if (answer.body().contains("<html>"))
            ++seen["html page"];
        else if (answer.body().size() < answer.announcedLength())
            ++seen["cut"];
        else if (answer.body() == reference.first(reference.size() / 2))
            ++seen["truncated"];
        else if (answer.body() == reference)
            ++seen["whole"];
        else
            ++seen["other"];
    }
    EXPECT_EQ(seen["reset"], expected[Mischief::reset]);
    EXPECT_EQ(seen["884"], expected[Mischief::status884]);
    EXPECT_EQ(seen["server error"], expected[Mischief::serverError]);
    EXPECT_EQ(seen["html page"], expected[Mischief::htmlPage]);
    EXPECT_EQ(seen["cut"], expected[Mischief::cut]);
    EXPECT_EQ(seen["truncated"], expected[Mischief::truncate]);
    EXPECT_EQ(seen["whole"], expected[Mischief::none] + expected[Mischief::delay] +
                                 expected[Mischief::trickle] + expected[Mischief::stall]);
    EXPECT_EQ(seen["other"], 0);
}

} // namespace
