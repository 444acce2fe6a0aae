// kavo-cli's store commands from a fresh home, against a real panel and a real database file.

#include "CliRun.h"
#include "PanelProcess.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <csignal>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::CliResult;
using test::PanelProcess;

class CliStore : public ::testing::Test {
protected:
    // A home of its own, whose first built-in server is the panel at `url`.
    QProcessEnvironment environment(const QUrl& url) const {
        return test::freshHome(home.path(), url);
    }
    CliResult cli(const QStringList& arguments, const QUrl& url) const {
        return test::runCli(arguments, environment(url));
    }
    QString databaseFile() const {
        return home.filePath(".local/share/app.kavo.client/Database/db.sqlite");
    }

    QTemporaryDir home;
};

TEST_F(CliStore, RemembersFavouritesHistoryAndTheCatalogueBetweenRuns) {
    const PanelProcess panel({"--live", "5", "--movies", "8", "--series", "3"});
    ASSERT_TRUE(panel.isRunning());
    const QUrl url = panel.url();

    const CliResult servers = cli({"servers", "--json"}, url);
    ASSERT_EQ(servers.exitCode, 0) << servers.err.toStdString();
    const QJsonArray list = servers.json().array();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject first = list[0].toObject();
    EXPECT_EQ(first["host"].toString(), url.toString());
    EXPECT_EQ(first["name"].toString(), "السيرفر الأول");
    EXPECT_TRUE(first["selected"].toBool());
    EXPECT_EQ(first.keys(), (QStringList{"host", "id", "isBuiltIn", "isManaged", "name", "password",
                                         "selected", "username"}));
    EXPECT_EQ(cli({"select", first["id"].toString()}, url).exitCode, 0);
    EXPECT_EQ(cli({"select", "00000000-0000-0000-0000-000000000009"}, url).exitCode, 1);

    const CliResult empty = cli({"cache", "load", "--json"}, url);
    EXPECT_EQ(empty.json()["movies"].toArray().size(), 0);
    EXPECT_TRUE(empty.json()["account"].isNull());

    const CliResult download = cli({"catalog", "--save", "--json"}, url);
    ASSERT_EQ(download.exitCode, 0) << download.err.toStdString();
    const CliResult cached = cli({"cache", "load", "--json"}, url);
    EXPECT_EQ(cached.json(), download.json());
    EXPECT_EQ(cached.json()["movies"].toArray().size(), 8);

    EXPECT_EQ(cli({"fav", "toggle", "movie", "42"}, url).out.trimmed(), "favourite");
    EXPECT_EQ(cli({"watch", "movie", "42"}, url).exitCode, 0);
    EXPECT_EQ(cli({"resume", "movie", "42", "0.5"}, url).exitCode, 0);
    EXPECT_EQ(cli({"watch", "live", "7"}, url).exitCode, 0);
    EXPECT_EQ(cli({"fav", "list", "--json"}, url).json().array(),
              (QJsonArray{QJsonObject{{"kind", "movie"}, {"contentID", 42}}}));

    const QJsonArray history = cli({"history", "--json"}, url).json().array();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0]["kind"].toString(), "live");
    EXPECT_EQ(history[1].toObject().keys(),
              (QStringList{"contentID", "fraction", "kind", "lastWatched"}));
    EXPECT_EQ(history[1]["fraction"].toDouble(), 0.5);
    const QJsonArray continuing = cli({"continue", "--json"}, url).json().array();
    ASSERT_EQ(continuing.size(), 1);
    EXPECT_EQ(continuing[0]["contentID"].toInteger(), 42);

    EXPECT_EQ(cli({"cache", "clear"}, url).exitCode, 0);
    EXPECT_EQ(cli({"cache", "load", "--json"}, url).json()["movies"].toArray().size(), 0);
    EXPECT_EQ(cli({"history", "--json"}, url).json().array().size(), 2);

    const CliResult badKind = cli({"fav", "toggle", "film", "1"}, url);
    EXPECT_EQ(badKind.exitCode, 1);
    EXPECT_TRUE(badKind.lastError().startsWith("usage:"));
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString integrity(const QString& file) {
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement check(db, "PRAGMA integrity_check");
    check.executeStep();
    return QString::fromStdString(check.getColumn(0).getString());
}

// A save killed at any moment leaves the previous complete catalogue or the new one.
TEST_F(CliStore, KillingASaveLeavesOneCompleteCatalogue) {
    const QString port = QString::number(freePort());
    const QUrl url(QStringLiteral("http://127.0.0.1:") + port);
    QJsonDocument before;
    {
        const PanelProcess panel({"--port", port, "--movies", "3000", "--seed", "1"});
        ASSERT_TRUE(panel.isRunning());
        ASSERT_EQ(cli({"catalog", "--save"}, url).exitCode, 0);
        before = cli({"cache", "load", "--json"}, url).json();
    }
    cli({"fav", "toggle", "series", "3"}, url);
    cli({"watch", "movie", "5"}, url);
    const QByteArray favourites = cli({"fav", "list", "--json"}, url).out;
    const QByteArray history = cli({"history", "--json"}, url).out;
    const QByteArray servers = cli({"servers", "--json"}, url).out;

    const PanelProcess panel({"--port", port, "--movies", "60000", "--seed", "2"});
    ASSERT_TRUE(panel.isRunning());
    QList<QJsonDocument> seen;
    int killedWhileSaving = 0;
    for (const int delayMs : {-1, 0, 15, 40, 80, 150, 300, 600}) {
        QProcess save;
        save.setProcessEnvironment(environment(url));
        save.start(test::cliExecutable(), {"catalog", "--save"});
        ASSERT_TRUE(save.waitForStarted());
        if (delayMs >= 0) {
            // Until the save begins, then a little longer.
            while (!save.readAllStandardError().contains("saving") &&
                   save.state() == QProcess::Running)
                save.waitForReadyRead(100);
            QThread::msleep(ulong(delayMs));
        } else {
            QThread::msleep(100); // still downloading
        }
        ::kill(pid_t(save.processId()), SIGKILL);
        save.waitForFinished();

        EXPECT_EQ(integrity(databaseFile()), "ok") << delayMs;
        const QJsonDocument cached = cli({"cache", "load", "--json"}, url).json();
        const qsizetype movies = cached["movies"].toArray().size();
        EXPECT_TRUE(cached == before || movies == 60000) << delayMs << " ms: " << movies;
        if (movies == 60000)
            seen.append(cached);
        else if (delayMs >= 0)
            ++killedWhileSaving;
        EXPECT_EQ(cli({"fav", "list", "--json"}, url).out, favourites);
        EXPECT_EQ(cli({"history", "--json"}, url).out, history);
        EXPECT_EQ(cli({"servers", "--json"}, url).out, servers);
    }
    // The save takes a few hundred milliseconds: the early kills land inside it.
    EXPECT_GT(killedWhileSaving, 0);
    ASSERT_EQ(cli({"catalog", "--save"}, url).exitCode, 0);
    // The panel dates the account at each login; the lists are the same every time.
    QJsonObject after = cli({"cache", "load", "--json"}, url).json().object();
    after.remove("account");
    for (const QJsonDocument& cached : seen) {
        QJsonObject lists = cached.object();
        lists.remove("account");
        EXPECT_TRUE(lists == after);
    }
}

} // namespace
} // namespace kavo
