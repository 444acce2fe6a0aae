#include "PanelProcess.h"
#include "PlayerHarness.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The player screen needs a GUI application: offscreen, in software. The shared store and
// preferences live in a home of the run's own, and its built-in server is one kavo-panel for
// the whole run (the shared settings read it once).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(variable);
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kavo::test::PanelProcess panel(
        {QStringLiteral("--media-dir"), QStringLiteral(KAVO_TEST_MEDIA_DIR)});
    qputenv("PEL_HOST_URL", panel.url().toString().toUtf8());
    qputenv("PEL_USERNAME", "demo");
    qputenv("PEL_PASSWORD", "demo");
    kavo::test::PlayerHarness::setPanelURL(panel.url());
    return RUN_ALL_TESTS();
}
