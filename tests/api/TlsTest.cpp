// An https panel whose certificate cannot be trusted is refused, with a clear Arabic error,
// against a real kavo-panel serving TLS with certificates made by OpenSSL.

#include "PanelProcess.h"
#include "PlainHttpServer.h"
#include "QtPrinters.h"
#include "TestCertificate.h"
#include "api/XtreamAPI.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::PanelProcess;

// Builds the client under test from a one-server configuration holding the panel's address and
// demo/demo; unlike statusForAClientTrusting, it is given no certificate to trust.
XtreamAPI client(const QUrl& base) {
    return XtreamAPI(
        AppConfig::fromServer({QUuid(), "S", base.toString(), "demo", "demo", false, false}));
}

// The panel answers whoever trusts its certificate: the refusals below are about trust alone.
int statusForAClientTrusting(const QString& certificatePath, const QUrl& base) {
    QNetworkRequest request(base.toString() + "/player_api.php?username=demo&password=demo");
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Adds the test certificate to the default authorities, so a self-signed certificate that is
    // still in date verifies; an expired one would still fail, which is why only the first case
    // asks.
    configuration.addCaCertificates(QSslCertificate::fromPath(certificatePath));
    request.setSslConfiguration(configuration);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks in a nested event loop until the reply finishes; there is no timeout, so a panel that
    // never answers hangs the test here.
    loop.exec();
    // toInt gives 0 when no HTTP status arrived, as after a failed handshake, so a refusal can
    // never read as 200.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

const QString untrusted = QStringLiteral(
    "تعذّر الاتصال بالسيرفر: شهادة الأمان التي قدّمها السيرفر غير موثوقة أو منتهية الصلاحية.");

TEST(Tls, SelfSignedAndExpiredCertificatesAreRefusedWithAClearError) {
    struct Case {
        const char* label;
        long notBefore;
        long notAfter;
        bool trustedWouldWork;
    };
    // The first certificate's window opens before now and closes after it, so only trust is at
    // fault; the second both opens and closes before now, so it is expired and even a client
    // trusting it would be refused.
    const Case cases[] = {{"self-signed", -3600, 86400, true},
                          {"self-signed and expired", -2 * 86400, -86400, false}};
    for (const Case& c : cases) {
        QTemporaryDir directory;
        const auto certificate =
            test::makeSelfSignedCertificate(directory.path(), c.notBefore, c.notAfter);
        const PanelProcess panel(
            {"--tls", certificate.certificatePath, certificate.keyPath, "--movies", "3"});
        ASSERT_TRUE(panel.isRunning()) << c.label;
        EXPECT_EQ(panel.url().scheme(), "https") << c.label;

        const XtreamAPI api = client(panel.url());
        // QCoro::waitFor runs the call to completion before the checks; a fetch is tried too, so
        // the refusal is seen on more than logging in.
        const auto login = QCoro::waitFor(api.login());
        ASSERT_FALSE(login) << c.label;
        EXPECT_EQ(login.error(), XtreamError::network(NetworkDetail::untrustedCertificate));
        EXPECT_EQ(login.error().description(), untrusted) << c.label;
        const auto movies = QCoro::waitFor(api.fetch<Movie>(XtreamAction::movieStreams));
        ASSERT_FALSE(movies) << c.label;
        EXPECT_EQ(movies.error().description(), untrusted) << c.label;

        if (c.trustedWouldWork) {
            EXPECT_EQ(statusForAClientTrusting(certificate.certificatePath, panel.url()), 200);
        }
    }
}

TEST(Tls, AServerAnsweringTheHandshakeInPlainHttpIsASecureConnectionFailure) {
    const test::PlainHttpServer server;
    const auto login = QCoro::waitFor(client(server.url("https")).login());
    ASSERT_FALSE(login);
    EXPECT_EQ(login.error(), XtreamError::network(NetworkDetail::secureConnectionFailed));
    EXPECT_EQ(login.error().description(), "تعذّر الاتصال بالسيرفر: تعذّر إنشاء اتصال آمن بالسيرفر.");
}

} // namespace
} // namespace kavo
