/*
 * Runs the kavo-cli probe command as a child process against a test panel process. It checks the
 * JSON report's keys, their order and their values, the plain-text report and exit code 1 for a
 * stream that fails, and that bad arguments are refused. runCli waits up to patience for the
 * process. If it has not finished by then, the result keeps exit code −1 and empty output, so the
 * checks fail instead of hanging.
 */
#include "PanelProcess.h"
#include "PlayerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kavo::test;

namespace {

// exitCode stays −1 when the command did not finish in time.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(KAVO_CLI_PATH), arguments);
    CliRun run;
    // On timeout, output is not read and the default run is returned.
    if (!cli.waitForFinished(patience))
        return run;
    run.exitCode = cli.exitCode();
    run.out = cli.readAllStandardOutput();
    run.err = cli.readAllStandardError();
    return run;
}

// The panel listens on its own address, and only the path picks the film, episode or missing item.
QString address(const PanelProcess& panel, const QString& path) {
    QUrl url = panel.url();
    url.setPath(path);
    return url.toString();
}

// The film is probed for 2 seconds from half way, with the report in JSON.
TEST(ProbeCommand, ReportsWhatThePlayerPublished) {
    const PanelProcess panel(panelArguments());
    const CliRun run =
        runCli({QStringLiteral("probe"), address(panel, filmPath), QStringLiteral("--seconds"),
                QStringLiteral("2"), QStringLiteral("--resume"), QStringLiteral("0.5"),
                QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    // Exactly the eleven keys listed below, no more.
    EXPECT_EQ(report.keys().size(), 11);
    // The keys in the documented order.
    const QList<QByteArray> keys{"states",         "isPlaying",     "isBuffering",   "hasError",
                                 "position",       "elapsedText",   "remainingText", "audioTracks",
                                 "subtitleTracks", "resumeApplied", "framesDrawn"};
    qsizetype from = 0;
    for (const QByteArray& key : keys) {
        // Each key is searched from where the one before it was found, so a key printed out of
        // order is either not found (−1) or found earlier, and either way the expectation fails.
        const qsizetype at = run.out.indexOf('"' + key + "\":", from);
        EXPECT_GE(at, from) << key.toStdString();
        // Taking the max keeps a key that was not found (−1) from resetting the search for the
        // rest.
        from = std::max(from, at);
    }
    const QStringList states = report["states"].toVariant().toStringList();
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.first(), "opening");
    EXPECT_TRUE(states.contains("playing"));
    EXPECT_TRUE(report["isPlaying"].toBool());
    EXPECT_FALSE(report["isBuffering"].toBool());
    EXPECT_FALSE(report["hasError"].toBool());
    // Resuming at 0.5 means the position is at least 0.5.
    EXPECT_GE(report["position"].toDouble(), 0.5);
    // Five characters, as in a time shown like "00:12".
    EXPECT_EQ(report["elapsedText"].toString().size(), 5);
    // The film lasts 20 seconds, so the remaining time is negative and under a minute.
    EXPECT_TRUE(report["remainingText"].toString().startsWith("-00:"));
    const QJsonArray audio = report["audioTracks"].toArray();
    // The test film has two audio tracks, numbered 0 and 1, and the second one has a name.
    ASSERT_EQ(audio.size(), 2);
    EXPECT_EQ(audio[0].toObject()["id"].toInt(), 0);
    EXPECT_EQ(audio[1].toObject()["id"].toInt(), 1);
    EXPECT_FALSE(audio[1].toObject()["name"].toString().isEmpty());
    EXPECT_EQ(report["subtitleTracks"].toArray().size(), 1);
    EXPECT_TRUE(report["resumeApplied"].toBool());
    EXPECT_GT(report["framesDrawn"].toInt(), 0);
}

// Without --json the report is plain "name: value" lines, and a stream that fails gives exit code
// 1 with no frames drawn.
TEST(ProbeCommand, AFailedStreamExitsWithOne) {
    const PanelProcess panel(panelArguments());
    const CliRun run = runCli({QStringLiteral("probe"), address(panel, missingPath)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("states: opening"));
    EXPECT_TRUE(run.out.contains("error: yes"));
    EXPECT_TRUE(run.out.contains("frames drawn: 0"));
}

// The four cases are: no address, an address that cannot be parsed, --seconds that is not a
// number, and --resume outside 0 to 1. Each must exit 1, with the reason on stderr and nothing on
// stdout.
TEST(ProbeCommand, RefusesBadArguments) {
    const QList<QStringList> cases{
        {QStringLiteral("probe")},
        {QStringLiteral("probe"), QStringLiteral("not-an-address")},
        {QStringLiteral("probe"), QStringLiteral("http://127.0.0.1:1/x.mp4"),
         QStringLiteral("--seconds"), QStringLiteral("soon")},
        {QStringLiteral("probe"), QStringLiteral("http://127.0.0.1:1/x.mp4"),
         QStringLiteral("--resume"), QStringLiteral("1.5")},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
