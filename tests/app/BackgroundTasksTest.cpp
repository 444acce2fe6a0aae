// The root's background tasks against real panels: the start, the remote-control loop that
// follows the operator's server list, the statistics loop, and how cancelling ends them.
#include "app/BackgroundTasks.h"

#include "PanelProcess.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavo;
using namespace kavo::app;
using kavo::test::PanelProcess;
using namespace std::chrono_literals;

namespace {

// The longest wait, in milliseconds, for each condition below to come true.
constexpr int patience = 30'000;

TEST(BackgroundTasks, FollowTheOperatorAndEndAfterOneMorePassOnceCancelled) {
    QTemporaryDir home;
    const QString configFile = home.filePath(QStringLiteral("config.json"));
    // Truncates and rewrites the file the operator panel serves; an ASSERT that fails inside the
    // lambda returns only from the lambda, not from the test.
    const auto writeConfig = [&](const QByteArray& json) {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    };
    writeConfig(R"({"app":{"enabled":true}})");
    PanelProcess operatorPanel({QStringLiteral("--config-file"), configFile});
    PanelProcess first;
    PanelProcess second({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--movies"),
                         QStringLiteral("12")});
    ASSERT_TRUE(operatorPanel.isRunning() && first.isRunning() && second.isRunning());
    // The home and the XDG variables are set before SettingsStore::shared and LocalStore::shared
    // are first used below, so the shared stores open inside the temporary directory.
    qputenv("HOME", home.path().toUtf8());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(variable);
    qputenv("PEL_HOST_URL", first.url().toString().toUtf8());
    qputenv("PEL_USERNAME", "demo");
    qputenv("PEL_PASSWORD", "demo");
    qputenv("KAVO_REMOTE_CONFIG_URL", (operatorPanel.url().toString() + "/index.php").toUtf8());

    LibraryViewModel library(SettingsStore::shared(), LocalStore::shared());
    int reports = 0;
    auto tasks = std::make_unique<BackgroundTasks>();
    tasks->setLibrary(&library);
    tasks->setAppControl(&AppControl::shared());
    // A short interval lets each loop make many passes within the patience.
    tasks->setInterval(150ms);
    // Reports are counted here instead of sent, so the statistics loop can be watched pass by
    // pass; three reports show that it repeats.
    tasks->setReportSender([&reports]() -> QCoro::Task<> {
        ++reports;
        co_return;
    });
    tasks->start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return library.phase().kind == LoadPhase::Kind::ready; }, patience));
    // 300 films come from the first panel's defaults, while the 12 awaited below come only from
    // the second panel's --movies, which is how the switch shows.
    EXPECT_EQ(library.movieModel()->count(), 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports >= 3; }, patience));

    // The operator's list takes over; the next pass switches the library to it.
    writeConfig(R"({"servers":[{"name":"B","host":")" + second.url().toString().toUtf8() +
                R"(","username":"demo","password":"demo"}]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.movieModel()->count() == 12; }, patience));
    EXPECT_EQ(library.currentServerID(), SettingsStore::shared().selectedServerID());
    EXPECT_EQ(SettingsStore::shared().selectedServer()->name, QStringLiteral("B"));

    // Cancelled: each loop runs at most the pass it is in, then stops.
    tasks->cancel();
    const int reportsAtCancel = reports;
    QTest::qWait(1000);
    // One more report is allowed for the pass that was already running when cancel was called.
    EXPECT_LE(reports, reportsAtCancel + 1);
}

} // namespace
