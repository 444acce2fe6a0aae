// kavo-cli remote-config and stats from a fresh home, against a real kavo-panel.

#include "CliRun.h"
#include "PanelProcess.h"
#include "QtPrinters.h"
#include "model/ServerConfig.h"
#include "model/StableServerID.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::CliResult;
using test::PanelProcess;

const QString keyHex = QStringLiteral("000102030405060708090a0b0c0d0e0f"
                                      "101112131415161718191a1b1c1d1e1f");

class CliRemote : public ::testing::Test {
protected:
    QProcessEnvironment environment(const QString& homePath, const QUrl& configURL = {},
                                    const QUrl& statsURL = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", homePath);
        env.remove("XDG_CONFIG_HOME");
        env.insert("KAVO_REMOTE_CONFIG_URL", configURL.toString());
        env.insert("KAVO_REMOTE_CONFIG_KEY", keyHex);
        env.insert("KAVO_STATS_URL", statsURL.toString());
        return env;
    }
    CliResult cli(const QStringList& arguments, const QUrl& configURL = {},
                  const QUrl& statsURL = {}) const {
        return test::runCli(arguments, environment(home.path(), configURL, statsURL));
    }
    static QUrl page(const PanelProcess& panel, const QString& path) {
        QUrl url = panel.url();
        url.setPath(path);
        return url;
    }

    QTemporaryDir home;
};

TEST_F(CliRemote, PrintsTheFetchedConfigurationWithItsFieldNames) {
    const PanelProcess panel(
        {"--live", "1", "--config-key", keyHex, "--config-layers", "2", "--config-json",
         R"({"app":{"enabled":"no","latest_version":"2.0"},"promo":{"enabled":1,"link":"u"},
             "servers":[{"host":"http://a.example","user":"ali","pass":"pw","name":"أ"}],
             "channels":[{"name":"قناتنا","url":"https://t.me/kavo"}]})"});
    ASSERT_TRUE(panel.isRunning());
    const CliResult result = cli({"remote-config", "--json"}, page(panel, "/index.php"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    const QJsonObject expected{
        {"app", QJsonObject{{"enabled", false},
                            {"disabledMessage", "التطبيق متوقف مؤقتاً. تابعنا على قناتنا للمزيد."},
                            {"latestVersion", "2.0"},
                            {"updateURL", ""},
                            {"updateMessage", "يتوفّر إصدار جديد من التطبيق."},
                            {"forceUpdate", false}}},
        {"promo", QJsonObject{{"enabled", true},
                              {"intervalMinutes", 30},
                              {"title", "هل استمتعت بالمشاهدة؟"},
                              {"message", "لتطبيقات أكثر وأقوى انضم لقناتنا"},
                              {"buttonTitle", "انضم للقناة"},
                              {"url", "u"}}},
        {"servers", QJsonArray{QJsonObject{{"id", uuidText(stableServerID("http://a.example|ali"))},
                                           {"name", "أ"},
                                           {"host", "http://a.example"},
                                           {"username", "ali"},
                                           {"password", "***"},
                                           {"isBuiltIn", true},
                                           {"isManaged", true}}}},
        {"hasServerList", true},
        {"channels", QJsonArray{QJsonObject{{"name", "قناتنا"}, {"url", "https://t.me/kavo"}}}},
        {"hasChannelList", true}};
    EXPECT_EQ(result.json().object(), expected);
    const QString id = expected["servers"][0]["id"].toString();
    EXPECT_EQ(id, id.toUpper());

    const CliResult text = cli({"remote-config"}, page(panel, "/index.php"));
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains("http://a.example")) << text.out.toStdString();
}

TEST_F(CliRemote, NoConfigurationIsAnError) {
    const PanelProcess panel({"--live", "1", "--config-json", "[]"});
    ASSERT_TRUE(panel.isRunning());
    for (const QUrl& endpoint : {QUrl(), page(panel, "/missing.php")}) {
        const CliResult result = cli({"remote-config"}, endpoint);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.lastError(), "no configuration");
        EXPECT_TRUE(result.out.isEmpty());
    }
    const CliResult bare = cli({"remote-config", "--json"}, page(panel, "/index.php"));
    ASSERT_EQ(bare.exitCode, 0) << bare.err.toStdString();
    EXPECT_TRUE(bare.json()["hasServerList"].toBool());
    EXPECT_TRUE(bare.json()["servers"].toArray().isEmpty());
}

TEST_F(CliRemote, DecodesASavedBody) {
    const QString path = home.filePath("body.json");
    const auto save = [&path](const QByteArray& body) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
    };
    save(R"({"app":{"enabled":false}})");
    const CliResult saved = cli({"remote-config", "--file", path, "--json"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_FALSE(saved.json()["app"]["enabled"].toBool(true));
    EXPECT_FALSE(saved.json()["hasServerList"].toBool(true));

    save("{\"app\":");
    EXPECT_EQ(cli({"remote-config", "--file", path}).lastError(), "no configuration");
    const CliResult missing = cli({"remote-config", "--file", home.filePath("none.json")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.lastError().startsWith("cannot read"));
}

QList<QString> reportedIDs(const QString& logPath) {
    QFile log(logPath);
    QList<QString> ids;
    if (!log.open(QIODevice::ReadOnly))
        return ids;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        ids.append(
            QJsonDocument::fromJson(report["body"].toString().toUtf8())["install_id"].toString());
    }
    return ids;
}

TEST_F(CliRemote, StatsKeepOneInstallIdentifierAcrossRuns) {
    const QString logPath = home.filePath("stats.jsonl");
    const PanelProcess panel({"--live", "1", "--stats-log", logPath});
    ASSERT_TRUE(panel.isRunning());
    const QUrl endpoint = page(panel, "/stats.php");
    for (int run = 0; run < 2; ++run) {
        const CliResult result = cli({"stats"}, {}, endpoint);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    }
    QTemporaryDir otherHome;
    test::runCli({"stats"}, environment(otherHome.path(), {}, endpoint));

    const QList<QString> ids = reportedIDs(logPath);
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0].size(), 36);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(ids[2], ids[0]);

    const CliResult disabled = cli({"stats"});
    EXPECT_EQ(disabled.exitCode, 1);
    EXPECT_EQ(reportedIDs(logPath).size(), 3);
}

TEST_F(CliRemote, StatsSayWhetherTheEndpointAnsweredAndWithWhichStatus) {
    const PanelProcess panel({"--live", "1", "--stats-log", home.filePath("stats.jsonl")});
    ASSERT_TRUE(panel.isRunning());
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QUrl silent("http://127.0.0.1:" + QString::number(probe.serverPort()) + "/stats.php");
    probe.close();

    const QRegularExpression report("^report of [0-9A-F-]{36}, version [^,]+ ");
    const CliResult answered = cli({"stats"}, {}, page(panel, "/stats.php"));
    EXPECT_EQ(answered.exitCode, 0);
    const QString line = QString::fromUtf8(answered.out.trimmed());
    EXPECT_TRUE(report.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(line.endsWith("posted to " + page(panel, "/stats.php").toString() +
                              ": the endpoint answered 200"))
        << line.toStdString();

    const CliResult missing = cli({"stats"}, {}, page(panel, "/elsewhere.php"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.lastError().endsWith(": the endpoint answered 404"))
        << missing.lastError().toStdString();

    const CliResult nobody = cli({"stats"}, {}, silent);
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_TRUE(nobody.out.isEmpty());
    EXPECT_TRUE(report.match(nobody.lastError()).hasMatch());
    EXPECT_TRUE(nobody.lastError().contains("not delivered to " + silent.toString() + ": "))
        << nobody.lastError().toStdString();
}

} // namespace
} // namespace kavo
