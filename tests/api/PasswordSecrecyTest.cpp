// Every kind of panel failure with a recognisable password: no error description and no log
// line holds it, in any encoding, against real kavo-panels over loopback.

#include "LogCapture.h"
#include "PanelProcess.h"
#include "PlainHttpServer.h"
#include "QtPrinters.h"
#include "TestCertificate.h"
#include "api/XtreamAPI.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace std::chrono_literals;
using test::PanelProcess;

// Every form of it in an address keeps "Kv-s3cr3t": letters, digits and "-" are never escaped.
const QString password = QStringLiteral("Kv-s3cr3t/pa ss+wörd&x=1");
// The part of the password searched for: it survives every escaped form, so finding it anywhere
// shows a leak.
const QString telltale = QStringLiteral("s3cr3t");

// Listening on port 0 gets a free port from the system. The port is closed again when probe goes
// out of scope, leaving a port nothing listens on.
QUrl closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QUrl("http://127.0.0.1:" + QString::number(probe.serverPort()));
}

TEST(PasswordSecrecy, NoFailureDescriptionOrLogLineHoldsThePassword) {
    QTemporaryDir directory;
    // The secure panel presents this self-signed certificate, which the client has no reason to
    // trust.
    const auto certificate = test::makeSelfSignedCertificate(directory.path(), -3600, 86400);
    const PanelProcess plain({"--pass", password, "--movies", "5", "--series", "2"});
    const PanelProcess secure({"--pass", password, "--movies", "5", "--tls",
                               certificate.certificatePath, certificate.keyPath});
    ASSERT_TRUE(plain.isRunning() && secure.isRunning());
    // One server hangs up on each connection. The other answers in plain HTTP; given an "https"
    // address, the client starts a TLS handshake against it.
    const test::PlainHttpServer hangingUp(true);
    const test::PlainHttpServer plainHttp;

    struct Case {
        const char* label;
        QUrl base;
        PanelSessionSettings settings;
    };
    // Short time-outs make the 5-second stall and delay cases fail well before the panel would
    // answer.
    PanelSessionSettings quickIdle;
    quickIdle.idleTimeout = 300ms;
    PanelSessionSettings quickWhole;
    quickWhole.resourceTimeout = 400ms;
    const Case cases[] = {
        {"connection refused", closedPort(), {}},
        {"connection closed at once", hangingUp.url(), {}},
        {"silence past the idle time-out", plain.faultURL("stall=5000"), quickIdle},
        {"no answer within the whole time-out", plain.faultURL("delay=5000"), quickWhole},
        {"404", plain.faultURL("status=404"), {}},
        {"884", plain.faultURL("status=884"), {}},
        {"not JSON", plain.faultURL("body=malformed"), {}},
        {"half a body", plain.faultURL("body=truncated"), {}},
        {"HTML page", plain.faultURL("body=html"), {}},
        {"untrusted certificate", secure.url(), {}},
        {"plain HTTP in answer to the handshake", plainHttp.url("https"), {}},
    };

    const test::LogCapture log;
    for (const Case& c : cases) {
        // Each case gets its own session with its settings. All three requests are tried, so every
        // failure that produces a description is checked.
        const XtreamAPI api(AppConfig::fromServer(
                                {QUuid(), "S", c.base.toString(), "demo", password, false, false}),
                            std::make_shared<PanelSession>(c.settings));
        QStringList descriptions;
        const auto login = QCoro::waitFor(api.login());
        if (!login)
            descriptions.append(login.error().description());
        const auto movies = QCoro::waitFor(api.fetch<Movie>(XtreamAction::movieStreams));
        if (!movies)
            descriptions.append(movies.error().description());
        const auto detail = QCoro::waitFor(api.seriesInfo(1));
        if (!detail)
            descriptions.append(detail.error().description());

        // A case with no failure would check no description at all, so at least one is required.
        EXPECT_FALSE(descriptions.isEmpty()) << c.label;
        for (const QString& description : descriptions)
            EXPECT_FALSE(description.contains(telltale))
                << c.label << ": " << description.toStdString();
    }
    // The log is captured across all cases, so a line written during any of them is checked here.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(telltale)) << line.toStdString();
    // The stream addresses carry it on purpose, which shows the search above can find it.
    EXPECT_TRUE(XtreamAPI(AppConfig::fromServer({QUuid(), "S", plain.url().toString(), "demo",
                                                 password, false, false}))
                    .liveURL(1)
                    .toString()
                    .contains(telltale));
}

} // namespace
} // namespace kavo
