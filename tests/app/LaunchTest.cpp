// The kavo executable from the outside: its version, a screenshot of the window against a real
// panel, and not one warning from the QML engine on the way.
#include "PanelProcess.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kavo::test::PanelProcess;

namespace {

// Exit code -1 stands for a run that did not exit normally, so a crash is never taken for 0 or 64.
struct KavoRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built executable with the given arguments and environment, waits up to 120 seconds, and
// reads both output streams whole once it has ended.
KavoRun runKavo(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVO_APP_PATH), arguments);
    process.waitForFinished(120'000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A temporary HOME with the XDG variables removed makes each run start from that home rather than
// the user's; QT_QPA_PLATFORM is removed so the app picks its own platform, and the X11 test puts
// xcb back after this call.
QProcessEnvironment freshHome(const QString& home, const QUrl& panel) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(variable));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("PEL_HOST_URL"), panel.toString());
    environment.insert(QStringLiteral("PEL_USERNAME"), QStringLiteral("demo"));
    environment.insert(QStringLiteral("PEL_PASSWORD"), QStringLiteral("demo"));
    environment.insert(QStringLiteral("KAVO_REMOTE_CONFIG_URL"),
                       panel.toString() + QStringLiteral("/index.php"));
    environment.insert(QStringLiteral("KAVO_STATS_URL"),
                       panel.toString() + QStringLiteral("/stats.php"));
    return environment;
}

// What the QML engine says when a screen is broken.
const QRegularExpression qmlComplaint(
    QStringLiteral("qml|QML|TypeError|ReferenceError|Binding loop|Cannot read|is not a type|"
                   "Unable to assign|depends on non-NOTIFYable|unknown symbol"));

TEST(Launch, TellsItsVersionWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With every display variable gone, --version has to answer without opening a window.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(variable));
    const KavoRun run = runKavo({QStringLiteral("--version")}, environment);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Kavo "))) << run.out.toStdString();
}

TEST(Launch, ARunAgainstAPanelRendersEveryTabWithoutAWarning) {
    // latest_version 99.0 is above the installed version, so each tab is drawn with the update
    // banner as well.
    PanelProcess panel({QStringLiteral("--config-json"),
                        QStringLiteral(R"({"app":{"enabled":true,"latest_version":"99.0"}})")});
    ASSERT_TRUE(panel.isRunning());
    QTemporaryDir home;
    const QProcessEnvironment environment = freshHome(home.path(), panel.url());
    // Two themes by five tabs make ten separate launches, each writing its own screenshot named
    // after its tab and theme.
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (int tab = 1; tab <= 5; ++tab) {
            const QString file = home.filePath(QStringLiteral("tab%1-%2.png").arg(tab).arg(theme));
            const KavoRun run =
                runKavo({QStringLiteral("--screenshot"), file, QStringLiteral("--size"),
                         QStringLiteral("900x700"), QStringLiteral("--theme"), theme,
                         QStringLiteral("--tab"), QString::number(tab), QStringLiteral("--settle"),
                         QStringLiteral("300")},
                        environment);
            // ASSERT ends the test at the first launch that fails, printing its standard error.
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            // Standard error is split into lines and only those matching qmlComplaint are kept;
            // any one of them fails that tab.
            const QStringList complaints = run.err.split(u'\n').filter(qmlComplaint);
            EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
            const QImage image(file);
            // The size matching --size shows that the screenshot was written at all; a missing
            // file loads as a null image of size 0×0.
            EXPECT_EQ(image.size(), QSize(900, 700));
        }
    }
}

// How much of a picture is lit: the player over a playing film is mostly picture, its failure
// screen mostly black.
double litShare(const QImage& image) {
    // Samples every fourth pixel in each direction and counts those whose grey level is above 40
    // of 255; for 640×360 that is 160 × 90 = 14,400 samples, and the result is the lit fraction of
    // them.
    qint64 lit = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            lit += qGray(image.pixel(x, y)) > 40;
    }
    return double(lit) / double((image.height() / 4) * (image.width() / 4));
}

TEST(Launch, OpensStraightIntoThePlayerAndShowsTheFilm) {
    PanelProcess panel;
    ASSERT_TRUE(panel.isRunning());
    QTemporaryDir home;
    QProcessEnvironment environment = freshHome(home.path(), panel.url());
    environment.insert(QStringLiteral("KAVO_AUDIO_OUTPUT"), QStringLiteral("adummy"));
    // Each run settles for 6000 against 300 for the tabs, giving playback time to show a picture;
    // the checks use EXPECT so the second address is still tried after a failure.
    const auto play = [&](const QString& address, const QString& file) {
        const KavoRun run =
            runKavo({QStringLiteral("--screenshot"), file, QStringLiteral("--size"),
                     QStringLiteral("640x360"), QStringLiteral("--settle"), QStringLiteral("6000"),
                     QStringLiteral("--play"), panel.url().toString() + address,
                     QStringLiteral("--title"), QStringLiteral("صمت القاهرة"),
                     QStringLiteral("--content-id"), QStringLiteral("100001")},
                    environment);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList complaints = run.err.split(u'\n').filter(qmlComplaint);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
        return QImage(file);
    };
    const QImage film =
        play(QStringLiteral("/movie/demo/demo/100001.mp4"), home.filePath("film.png"));
    EXPECT_GT(litShare(film), 0.5) << "the film's picture fills the window";
    const QImage missing =
        play(QStringLiteral("/movie/demo/demo/1.mp4"), home.filePath("none.png"));
    EXPECT_LT(litShare(missing), 0.2)
        << "an address that plays nothing ends on the dark error screen";
}

// Under X11, Qt would take `--title` as the window's title and drop it from the arguments.
TEST(Launch, ThePlayerKeepsItsTitleInAnX11Window) {
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    // Without xvfb-run there is no X server to run under, so the test is skipped rather than
    // failed.
    if (xvfbRun.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    // A stream that never answers keeps the player on its controls over a black picture.
    QTcpServer silent;
    // The server listens on a port the system chooses and is never read from, so the player's
    // request gets no answer for as long as the test runs.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTemporaryDir home;
    // No panel is needed here; port 9 on the local host only fills the panel addresses.
    QProcessEnvironment environment =
        freshHome(home.path(), QUrl(QStringLiteral("http://127.0.0.1:9")));
    // freshHome removed the platform variable; xcb is put back so the app runs as an X11 client on
    // the virtual display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KAVO_AUDIO_OUTPUT"), QStringLiteral("adummy"));
    const QString file = home.filePath(QStringLiteral("player.png"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // -a makes xvfb-run pick a free display number, so runs at the same time do not collide.
    process.start(xvfbRun,
                  {QStringLiteral("-a"), QStringLiteral(KAVO_APP_PATH),
                   QStringLiteral("--screenshot"), file, QStringLiteral("--size"),
                   QStringLiteral("640x360"), QStringLiteral("--settle"), QStringLiteral("1500"),
                   QStringLiteral("--play"),
                   QStringLiteral("http://127.0.0.1:%1/movie/1.mp4").arg(silent.serverPort()),
                   QStringLiteral("--title"), QStringLiteral("صمت القاهرة")});
    ASSERT_TRUE(process.waitForFinished(120'000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(640, 360));
    // The title reads leftwards from the close button at the top right.
    int titlePixels = 0;
    // Counts near-white pixels, grey above 200, in a box 165 pixels wide and 48 high; more than 50
    // of them mean the title was drawn there.
    for (int y = 8; y < 56; ++y) {
        for (int x = 420; x < 585; ++x)
            titlePixels += qGray(image.pixel(x, y)) > 200;
    }
    EXPECT_GT(titlePixels, 50);
}

TEST(Launch, RefusesArgumentsItDoesNotUnderstand) {
    // A malformed value, an out-of-range choice and an unknown option must each end with exit code
    // 64 and a message on standard error.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--size"), QStringLiteral("big")},
          QStringList{QStringLiteral("--theme"), QStringLiteral("blue")},
          QStringList{QStringLiteral("--tab"), QStringLiteral("6")},
          QStringList{QStringLiteral("--no-such-option")}}) {
        const KavoRun run = runKavo(arguments, QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(run.exitCode, 64) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
