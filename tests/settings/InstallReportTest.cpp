// The statistics report as kavo-panel receives it over loopback HTTP.

#include "settings/InstallReport.h"

#include "QtPrinters.h"
#include "SettingsTestSupport.h"
#include "model/AppInfo.h"
#include "model/Preferences.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace test;

// Each test runs a fresh panel process that logs every request it receives as one JSON line in
// stats.jsonl. It also uses temporary preferences, in which the install id starts absent.
class InstallReportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(panel.isRunning()); }

    // Parses the log line by line. A missing log means no request arrived and gives an empty list.
    QList<QJsonObject> received() const {
        QFile log(logPath);
        QList<QJsonObject> reports;
        if (!log.open(QIODevice::ReadOnly))
            return reports;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                reports.append(QJsonDocument::fromJson(line).object());
        }
        return reports;
    }
    QString storedIdentifier() const { return openPreferences()->value(installIDKey).toString(); }

    // Declaration order matters: files must exist before logPath is taken from it, and logPath
    // before the panel is started with it.
    TemporaryPreferences preferences;
    QTemporaryDir files;
    QString logPath = files.filePath("stats.jsonl");
    PanelProcess panel{{"--live", "1", "--stats-log", logPath}};
    QUrl endpoint = pageURL(panel, "/stats.php");
};

TEST_F(InstallReportTest, PostsTheIdentifierAndVersionWithTheSharedKey) {
    // waitFor blocks until the report coroutine finishes, so the request is over before the log is
    // read.
    QCoro::waitFor(sendInstallReport(endpoint));
    const auto reports = received();
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject& report = reports.front();
    EXPECT_EQ(report["method"].toString(), "POST");
    const QJsonObject headers = report["headers"].toObject();
    EXPECT_EQ(headers["Content-Type"].toString(), "application/json");
    EXPECT_EQ(headers["X-PEL-Stats-Key"].toString(), "a1b2c3d4e5f60718293a4b5c6d7e8f90");

    const QByteArray body = report["body"].toString().toUtf8();
    // The body must be compact JSON with exactly these two members. The id must be 36 upper-case
    // characters that parse as a UUID, and the same text must be kept in the preferences.
    EXPECT_FALSE(body.contains(' ') || body.contains('\n'));
    const QJsonObject members = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(members.keys(), (QStringList{"app_version", "install_id"}));
    const QString id = members["install_id"].toString();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(id, storedIdentifier());
    EXPECT_EQ(members["app_version"].toString(), QString::fromUtf8(applicationVersion));
}

TEST_F(InstallReportTest, TheIdentifierStaysUntilItIsEmpty) {
    QCoro::waitFor(sendInstallReport(endpoint));
    QCoro::waitFor(sendInstallReport(endpoint));
    // An empty stored id counts as none, so the next report creates and stores a new one.
    openPreferences()->setValue(installIDKey, QString());
    QCoro::waitFor(sendInstallReport(endpoint));
    const auto reports = received();
    ASSERT_EQ(reports.size(), 3);
    const auto idOf = [](const QJsonObject& report) {
        return QJsonDocument::fromJson(report["body"].toString().toUtf8())["install_id"].toString();
    };
    EXPECT_EQ(idOf(reports[0]), idOf(reports[1]));
    EXPECT_NE(idOf(reports[2]), idOf(reports[0]));
    EXPECT_FALSE(idOf(reports[2]).isEmpty());
    EXPECT_EQ(idOf(reports[2]), storedIdentifier());
}

TEST_F(InstallReportTest, NoEndpointOrAnUnreachableOneChangesNothing) {
    // With no URL nothing is sent and no id is created. An id created directly is then kept
    // through sends to an unreachable endpoint and to a missing page, neither of which is logged.
    QCoro::waitFor(sendInstallReport(QUrl()));
    EXPECT_FALSE(openPreferences()->contains(installIDKey));
    const QString id = installIdentifier();
    QCoro::waitFor(sendInstallReport(closedEndpoint("/stats.php")));
    QCoro::waitFor(sendInstallReport(pageURL(panel, "/missing.php")));
    EXPECT_EQ(storedIdentifier(), id);
    EXPECT_TRUE(received().isEmpty());
}

} // namespace
} // namespace kavo
