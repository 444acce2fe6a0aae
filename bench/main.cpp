#include "BenchSupport.h"
#include "CacheBenchmark.h"
#include "DecodeBenchmark.h"
#include "EpgBenchmark.h"
#include "FilterBenchmark.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kavo::bench;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QList<BenchCommand> commands{decodeBenchmark(), cacheBenchmark(), filterBenchmark(),
                                       epgBenchmark()};
    const QStringList arguments = QCoreApplication::arguments();
    for (const BenchCommand& command : commands) {
        if (arguments.size() > 1 && arguments[1] == command.name)
            return command.run(arguments.mid(2));
    }
    std::fprintf(stderr, "usage: kavo-bench COMMAND\n");
    for (const BenchCommand& command : commands)
        std::fprintf(stderr, "  %s\n", qPrintable(command.usage));
    return 1;
}
