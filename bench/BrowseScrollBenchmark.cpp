#include "BrowseScrollBenchmark.h"

#include "BenchHome.h"
#include "BenchQml.h"
#include "library/LibraryViewModel.h"
#include "library/qml/CoreSingletons.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace kavo::bench {
namespace {

// Flickable's fastest flick by default, in pixels a second, shown at 60 frames a second.
constexpr double flickSpeed = 2500;
constexpr double framesPerSecond = 60;
// The whole list is far too long to scroll through at that speed (hours), so the scroll is
// made of stretches of four seconds spread evenly from the top to the bottom.
constexpr int stretches = 10;
constexpr int framesPerStretch = 240;
constexpr double frameBudgetMs = 16.7;

// The films tab as the application shows it.
const QByteArray postersTab = R"(
import QtQuick
import Kavo.UI
MoviesView {}
)";

// The same tab with plain rectangles for cells.
const QByteArray plainTab = R"(
import QtQuick
import Kavo.UI
MoviesView {
    id: page
    grid.delegate: Rectangle {
        width: page.grid.itemWidth
        height: page.grid.itemHeight
        color: "#808080"
    }
}
)";

void waitUntil(const std::function<bool()>& condition, const char* what) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 120'000) {
            std::fprintf(stderr, "%s\n", what);
            std::exit(1);
        }
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The main thread's CPU time, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Each frame's time, and the main thread's CPU time in it: on a shared machine the times
// also hold what other processes took, which the CPU times leave out.
struct Frames {
    QList<double> times;
    QList<double> cpu;
};

// The grid's scroll positions, one a frame.
QList<double> plannedPositions(double top, double bottom) {
    const double step = flickSpeed / framesPerSecond;
    const double stretchLength = step * (framesPerStretch - 1);
    const double spacing = (bottom - top - stretchLength) / (stretches - 1);
    QList<double> positions;
    for (int stretch = 0; stretch < stretches; ++stretch) {
        for (int frame = 0; frame < framesPerStretch; ++frame)
            positions.append(top + stretch * spacing + frame * step);
    }
    return positions;
}

// The frame times of scrolling the tab made by `qml`: the time between one frame drawn and the
// next, each frame with the grid one step further. Frames come as fast as they are made (the
// window waits for no display), so each time is all the work of one frame. The first frame of
// each stretch, a jump, is not counted.
Frames scroll(QQmlEngine& engine, const QByteArray& qml, qsizetype films) {
    QQuickWindow window;
    window.resize(1280, 800);
    QQuickItem* page = createItem(engine, qml);
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    window.show();
    auto* filter = page->property("filter").value<QObject*>();
    auto* grid = page->property("grid").value<QObject*>();
    auto* view = grid ? grid->property("view").value<QObject*>() : nullptr;
    if (!filter || !view) {
        std::fprintf(stderr, "the films tab has no filter or grid\n");
        std::exit(1);
    }
    waitUntil([&] { return filter->property("count").toLongLong() == films; },
              "the films tab never listed every film");
    waitUntil([&] { return view->property("contentHeight").toDouble() > window.height(); },
              "the films grid never grew");

    const double top =
        view->property("originY").toDouble() - view->property("topMargin").toDouble();
    const double bottom =
        top + view->property("contentHeight").toDouble() + view->property("topMargin").toDouble() +
        view->property("bottomMargin").toDouble() - view->property("height").toDouble();
    const QList<double> positions = plannedPositions(top, bottom);

    Frames frames;
    qsizetype next = 0;
    QElapsedTimer sinceLastFrame;
    double cpuAtLastFrame = 0;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        const double cpu = threadCpuMs();
        if (next > 0 && next % framesPerStretch != 1) {
            frames.times.append(double(sinceLastFrame.nsecsElapsed()) / 1e6);
            frames.cpu.append(cpu - cpuAtLastFrame);
        }
        sinceLastFrame.start();
        cpuAtLastFrame = cpu;
        if (next == positions.size()) {
            loop.quit();
            return;
        }
        view->setProperty("contentY", positions[next++]);
        window.update();
    });
    window.update();
    loop.exec();
    const double reached = view->property("contentY").toDouble();
    if (std::abs(reached - bottom) > 1) {
        std::fprintf(stderr, "the grid stopped at %.0f of %.0f\n", reached, bottom);
        std::exit(1);
    }
    delete page;
    return frames;
}

int run(const QStringList&) {
    // Each frame is drawn as soon as the last one is done.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    const LargePanel panel;
    const BenchHome home(panel.url());
    home.enter();
    const auto library = loadLibrary();
    qml::LibraryViewModelForeign::setInstance(library.get());
    const qsizetype films = library->movies()->size();

    QQmlEngine engine;
    addKavoModules(engine);
    const Frames posters = scroll(engine, postersTab, films);
    const Frames plain = scroll(engine, plainTab, films);
    std::fprintf(stderr,
                 "%lld films, %lld frames each; median frame %.2f ms with posters, %.2f ms plain; "
                 "main thread's CPU in a frame: median %.2f and %.2f ms, 99th percentile %.2f and "
                 "%.2f ms\n",
                 qlonglong(films), qlonglong(posters.times.size()), median(posters.times),
                 median(plain.times), median(posters.cpu), median(plain.cpu),
                 percentile(posters.cpu, 0.99), percentile(plain.cpu, 0.99));
    const double ours = percentile(posters.times, 0.99);
    printRatio(QStringLiteral("browse-scroll"), ours, percentile(plain.times, 0.99));
    printLimit(QStringLiteral("browse-scroll"), ours, frameBudgetMs);
    return 0;
}

} // namespace

BenchCommand browseScrollBenchmark() {
    return {QStringLiteral("browse-scroll"), QStringLiteral("browse-scroll"), &run, true};
}

} // namespace kavo::bench
