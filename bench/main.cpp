/*
 * Runs the one benchmark named by the first argument. It finds the command with that name, makes a
 * GUI application when the command draws windows and a core application otherwise, and passes the
 * arguments after the command name to its run function, whose result is the exit status. With no
 * argument or an unknown one, it prints every command's usage line and returns 1.
 */
#include "BenchSupport.h"
#include "BrowseFilterBenchmark.h"
#include "BrowseScrollBenchmark.h"
#include "CacheBenchmark.h"
#include "DecodeBenchmark.h"
#include "EpgBenchmark.h"
#include "FilterBenchmark.h"
#include "PlaybackBenchmark.h"
#include "StartupBenchmark.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace kavo::bench;

int main(int argc, char** argv) {
    const QList<BenchCommand> commands{
        decodeBenchmark(),  cacheBenchmark(),    filterBenchmark(),       epgBenchmark(),
        startupBenchmark(), playbackBenchmark(), browseFilterBenchmark(), browseScrollBenchmark()};
    for (const BenchCommand& command : commands) {
        if (argc < 2 || command.name != QLatin1String(argv[1]))
            continue;
        std::unique_ptr<QCoreApplication> application;
        if (command.drawsWindows) {
            // No display is needed; the figures are those of the software scene graph.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // A value the caller already set wins, so a run can still use a real display or
            // another backend.
            if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
                qputenv("QT_QUICK_BACKEND", "software");
            application = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        // mid(2) drops the program path and the command name.
        return command.run(QCoreApplication::arguments().mid(2));
    }
    std::fprintf(stderr, "usage: kavo-bench COMMAND\n");
    for (const BenchCommand& command : commands)
        std::fprintf(stderr, "  %s\n", qPrintable(command.usage));
    return 1;
}
