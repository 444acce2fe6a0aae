// kavo-cli never prints a password, whatever fails, except in the stream addresses of `url`;
// against real kavo-panels from a fresh home.

#include "CliRun.h"
#include "PanelProcess.h"
#include "QtPrinters.h"
#include "TestCertificate.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::CliResult;
using test::PanelProcess;

const QString password = QStringLiteral("Kv-s3cr3t/pa ss+wörd");
const QByteArray telltale = "s3cr3t";

QUrl closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QUrl("http://127.0.0.1:" + QString::number(probe.serverPort()));
}

// A fresh installation in `home` whose first built-in server is `url` with the recognisable
// password.
QProcessEnvironment environment(const QTemporaryDir& home, const QUrl& url) {
    QProcessEnvironment env = test::freshHome(home.path(), url);
    env.insert("PEL_PASSWORD", password);
    return env;
}

class CliSecrets : public ::testing::Test {
protected:
    static void expectNoPassword(const QStringList& arguments, const QProcessEnvironment& env,
                                 const char* label) {
        const CliResult result = test::runCli(arguments, env);
        EXPECT_FALSE(result.out.contains(telltale))
            << label << " " << arguments.join(' ').toStdString() << ":\n"
            << result.out.toStdString();
        EXPECT_FALSE(result.err.contains(telltale))
            << label << " " << arguments.join(' ').toStdString() << ":\n"
            << result.err.toStdString();
    }
};

TEST_F(CliSecrets, NoFailureOrListingPrintsThePassword) {
    QTemporaryDir directory;
    const auto certificate = test::makeSelfSignedCertificate(directory.path(), -3600, 86400);
    const PanelProcess plain({"--pass", password, "--movies", "4", "--series", "2"});
    const PanelProcess secure(
        {"--pass", password, "--tls", certificate.certificatePath, certificate.keyPath});
    ASSERT_TRUE(plain.isRunning() && secure.isRunning());

    struct Case {
        const char* label;
        QUrl url;
    };
    const Case cases[] = {
        {"connection refused", closedPort()},
        {"404", plain.faultURL("status=404")},
        {"884", plain.faultURL("status=884")},
        {"not JSON", plain.faultURL("body=malformed")},
        {"half a body", plain.faultURL("body=truncated")},
        {"untrusted certificate", secure.url()},
        {"a working panel", plain.url()},
    };
    for (const Case& c : cases) {
        const QTemporaryDir home;
        const QProcessEnvironment env = environment(home, c.url);
        for (const QStringList& command :
             {QStringList{"fetch", "login"}, QStringList{"fetch", "get_vod_streams"},
              QStringList{"catalog", "--save"}, QStringList{"sync"}, QStringList{"start"},
              QStringList{"servers"}, QStringList{"servers", "--json"}})
            expectNoPassword(command, env, c.label);
        expectNoPassword({"--host", c.url.toString(), "--pass", password, "fetch", "login"}, env,
                         c.label);
    }

    // The one command that prints it, on purpose: the search above would have found it.
    const QTemporaryDir home;
    const CliResult address = test::runCli({"url", "movie", "1"}, environment(home, plain.url()));
    EXPECT_TRUE(address.out.contains(telltale));
}

TEST_F(CliSecrets, TheOperatorsServerPasswordsStayHidden) {
    const PanelProcess panel(
        {"--live", "1", "--config-json",
         R"({"servers":[{"host":"http://me:Kv-s3cr3t@a.example","user":"ali","pass":"Kv-s3cr3t"}]})"});
    ASSERT_TRUE(panel.isRunning());
    QUrl config = panel.url();
    config.setPath("/index.php");
    const QTemporaryDir home;
    QProcessEnvironment env = environment(home, panel.url());
    env.insert("KAVO_REMOTE_CONFIG_URL", config.toString());
    for (const QStringList& command :
         {QStringList{"remote-config"}, QStringList{"remote-config", "--json"},
          QStringList{"remote-config", "--apply"}, QStringList{"servers"},
          QStringList{"servers", "--json"}}) {
        const CliResult result = test::runCli(command, env);
        EXPECT_EQ(result.exitCode, 0)
            << command.join(' ').toStdString() << result.err.toStdString();
        EXPECT_FALSE(result.out.contains(telltale)) << result.out.toStdString();
        EXPECT_FALSE(result.err.contains(telltale)) << result.err.toStdString();
    }
    const CliResult listed = test::runCli({"servers", "--json"}, env);
    EXPECT_TRUE(listed.out.contains(R"("password":"***")")) << listed.out.toStdString();
}

} // namespace
} // namespace kavo
