/*
 * Measures one keystroke in the films tab's filter over the large catalogue. It finds a word
 * shared by film keys, then repeatedly types it with and without its last letter, so each round
 * changes the search. Each round is timed from the end of the typing pause to the filter's updated
 * signal. The fastest keystroke is compared with the fastest plain scanKeys pass over the same
 * keys, and checked against a 16 ms budget.
 */
#include "BrowseFilterBenchmark.h"

#include "BenchHome.h"
#include "SearchWords.h"
#include "library/LibraryViewModel.h"
#include "model/SearchKey.h"
#include "ui/state/BrowseFilter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kavo::bench {
namespace {

constexpr int rounds = 30;

// Waits for the filter to show its next run.
void waitForRun(ui::BrowseFilter& filter) {
    QEventLoop loop;
    QObject::connect(&filter, &ui::BrowseFilter::updated, &loop, &QEventLoop::quit);
    // This is a watchdog that exits instead of hanging. Because it is bound to the loop as
    // context, the timer is dropped once the loop goes out of scope.
    QTimer::singleShot(60'000, &loop, [] {
        std::fprintf(stderr, "the films filter never showed its run\n");
        std::exit(1);
    });
    loop.exec();
}

int run(const QStringList&) {
    const LargePanel panel;
    const BenchHome home(panel.url());
    home.enter();
    const auto library = loadLibrary();
    const QList<QString> movieKeys = keysOf(*library->movies());
    const auto word = commonWord(movieKeys, movieKeys);
    // No shared word means there is nothing to type, so the benchmark fails with status 1.
    if (!word) {
        std::fprintf(stderr, "no title has a word to search for\n");
        return 1;
    }
    const QString needle = searchKey(*word);
    // This count is checked against what the filter shows once the timed rounds are over.
    const qsizetype matching = keysContaining(movieKeys, needle);
    std::fprintf(stderr, "%lld films; typing \"%s\" (in %lld films)\n", qlonglong(movieKeys.size()),
                 qPrintable(*word), qlonglong(matching));

    // The films tab's filter: every category, by name.
    ui::BrowseFilter filter;
    filter.setKind(ContentKind::movie);
    filter.setLibrary(library.get());
    // Waits for the run caused by setting the library, so that it does not land in the first timed
    // round.
    waitForRun(filter);

    // A run starts when the pause after typing ends; the pause is the design's, not work, so
    // the time runs from there to the new list in the model.
    QElapsedTimer sinceRunStarted;
    // The stopwatch restarts each time the typing pause ends. The filter is the context object, so
    // the connection lasts exactly as long as the filter does.
    QObject::connect(&filter, &ui::BrowseFilter::waitingForTypingChanged, &filter, [&] {
        if (!filter.isWaitingForTyping())
            sinceRunStarted.start();
    });
    // For example, "night" becomes "nigh"; typing the last letter back each round forces a real
    // change and a new run.
    const QString before = word->chopped(1);
    QList<double> keystrokes;
    for (int i = 0; i < rounds; ++i) {
        filter.setSearch(before);
        waitForRun(filter);
        filter.setSearch(*word);
        waitForRun(filter);
        // Only the second run of the round is recorded, timed from the end of its pause to its
        // updated signal.
        keystrokes.append(double(sinceRunStarted.nsecsElapsed()) / 1e6);
    }
    if (filter.count() != matching) {
        std::fprintf(stderr, "the films tab shows %d films, the scan finds %lld\n", filter.count(),
                     qlonglong(matching));
        return 1;
    }
    // The volatile sink keeps the compiler from dropping the scan whose result nothing else uses.
    volatile qsizetype sink = 0;
    const double floor =
        fastestRun(rounds, [&] { sink = scanKeys(movieKeys, needle, movieKeys.size()); });
    // Both sides use their minimum, which matches what fastestRun does for the floor.
    const double ours = *std::min_element(keystrokes.begin(), keystrokes.end());
    std::fprintf(stderr, "keystroke median %.1f ms over %d runs\n", median(keystrokes), rounds);
    printRatio(QStringLiteral("browse-filter"), ours, floor);
    printLimit(QStringLiteral("browse-filter"), ours, 16);
    return 0;
}

} // namespace

BenchCommand browseFilterBenchmark() {
    // The command keeps drawsWindows at false, so it runs without a GUI application.
    return {QStringLiteral("browse-filter"), QStringLiteral("browse-filter"), &run};
}

} // namespace kavo::bench
