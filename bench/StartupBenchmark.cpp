/*
 * Measures how long the kavo executable takes from process start to the first frame of its tabs,
 * with the catalogue already cached, and compares that with an empty window's first frame plus a
 * raw read of the same rows. run first downloads the catalogue once into the bench home, then
 * starts each child with the home's environment. After one untimed run of each program, it times
 * seven rounds of both programs and the raw select, and reports medians through printRatio.
 */
#include "StartupBenchmark.h"

#include "BenchHome.h"
#include "RawCatalogue.h"
#include "library/LibraryViewModel.h"
#include "model/ServerConfig.h"
#include "persistence/AppDatabase.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace kavo::bench {
namespace {

// Each figure is the median of this many rounds, so a single disturbed round does not decide the
// result.
constexpr int rounds = 7;

// Milliseconds from starting `program` to the line `marker` on its standard output.
double timeToLine(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const QByteArray& marker) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray seen;
    double ms = -1;
    // The accumulated output is searched, not just the last chunk, because the marker may be split
    // across two reads; two minutes of silence ends the wait with ms still negative.
    while (ms < 0 && process.waitForReadyRead(120'000)) {
        seen += process.readAllStandardOutput();
        if (seen.contains(marker))
            ms = double(timer.nsecsElapsed()) / 1e6;
    }
    // Lets the child finish for up to thirty seconds before the next start, so two runs do not
    // overlap.
    process.waitForFinished(30'000);
    // A program that exits or falls silent without printing the marker fails the whole benchmark
    // instead of yielding a time.
    if (ms < 0) {
        std::fprintf(stderr, "%s never printed %s\n", qPrintable(program), marker.constData());
        std::exit(1);
    }
    return ms;
}

int run(const QStringList&) {
    const LargePanel panel;
    const BenchHome home(panel.url());
    home.enter();
    QString serverID;
    qsizetype films = 0;
    {
        // Downloads the catalogue into the home's cache, as a first launch does.
        const auto library = loadLibrary();
        // Only the server id and the film count outlive this block; the library object itself ends
        // before any timed run.
        serverID = uuidText(*library->currentServerID());
        films = library->movies()->size();
    }
    std::fprintf(stderr, "%lld films cached\n", qlonglong(films));

    QProcessEnvironment environment = home.environment();
    // Copies this process's platform and scene-graph settings into the children's environment; a
    // variable unset here is passed as an empty value.
    for (const char* variable : {"QT_QPA_PLATFORM", "QT_QUICK_BACKEND"})
        environment.insert(QString::fromLatin1(variable), qEnvironmentVariable(variable));
    QProcessEnvironment probed = environment;
    // Only kavo gets the probe variable, and its timing waits for the tabs-first-frame line.
    probed.insert(QStringLiteral("KAVO_PROBE_STARTUP"), QStringLiteral("1"));
    const QString kavo = siblingExecutable(QStringLiteral("kavo"));
    const QString window = siblingExecutable(QStringLiteral("kavo-bench-empty-window"));
    const QStringList kavoArguments{QStringLiteral("--size"), QStringLiteral("1280x800")};

    // One run of each first, untimed, so that every timed run finds the files in memory.
    timeToLine(kavo, kavoArguments, probed, "tabs-first-frame");
    timeToLine(window, {}, environment, "first-frame");
    QList<double> ours;
    QList<double> windows;
    QList<double> loads;
    // The volatile accumulator keeps each select's result in use, so the read cannot be dropped as
    // unused work.
    volatile size_t sink = 0;
    for (int i = 0; i < rounds; ++i) {
        ours.append(timeToLine(kavo, kavoArguments, probed, "tabs-first-frame"));
        windows.append(timeToLine(window, {}, environment, "first-frame"));
        QElapsedTimer load;
        load.start();
        AppDatabase::shared().dbWriter().read(
            [&](db::Connection& db) { sink = sink + rawSelect(db.getHandle(), serverID); });
        loads.append(double(load.nsecsElapsed()) / 1e6);
    }
    std::fprintf(stderr, "medians of %d runs: empty window %.1f ms, raw load %.1f ms\n", rounds,
                 median(windows), median(loads));
    // kavo's median is set against the sum of two medians: the empty window's start and the raw
    // load of the rows.
    printRatio(QStringLiteral("startup"), median(ours), median(windows) + median(loads));
    return 0;
}

} // namespace

BenchCommand startupBenchmark() {
    return {QStringLiteral("startup"), QStringLiteral("startup"), &run, true};
}

} // namespace kavo::bench
