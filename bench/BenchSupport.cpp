/*
 * Provides the shared helpers of the benchmark commands: option lookup, whole-file reading,
 * best-of-N timing, order statistics and the report lines. Report lines go to stdout, each flushed
 * as soon as it is printed; diagnostics go to stderr and abort with exit status 1.
 */
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <malloc.h>

namespace kavo::bench {

std::optional<QString> option(const QStringList& arguments, const QString& name) {
    // Only an exact "--name" matches, and only its first occurrence; for example {"--panel", "/x"}
    // gives "/x", while a trailing "--panel" with nothing after it gives no value.
    const qsizetype index = arguments.indexOf(QStringLiteral("--") + name);
    if (index < 0 || index + 1 >= arguments.size())
        return std::nullopt;
    return arguments[index + 1];
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

double fastestRun(int rounds, const std::function<void()>& work,
                  const std::function<void()>& afterRound) {
    // Starting at the largest double means the first round always replaces it; with zero rounds
    // that maximum is what gets returned.
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        if (afterRound)
            afterRound();
        // glibc coalesces freed blocks at the next large allocation; doing it now keeps the
        // cost of freeing one round's results out of the next round's time.
        mallinfo2();
    }
    return best;
}

double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // Example: {3, 1, 2} sorts to 1, 2, 3 and gives the element at index 1, which is 2; {4, 1, 3,
    // 2} gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double percentile(QList<double> values, double share) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Uses the nearest rank: with 250 values and share 0.99, ceil(247.5) = 248, which is index
    // 247. The clamp keeps share 0 at index 0 and a share above 1 at the last value.
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    return values[std::clamp<qsizetype>(rank - 1, 0, values.size() - 1)];
}

namespace {

// Figures under a millisecond keep three significant digits instead of reading 0.0.
int digits(double ms) {
    // For example, 12.34 prints as 12.3, 0.5 prints as 0.50 and 0.05 prints as 0.050.
    return ms >= 1 ? 1 : ms >= 0.1 ? 2 : 3;
}

} // namespace

void printRatio(const QString& name, double ours, double floor, const char* unit) {
    // The ratio is ours divided by floor, so 1.00 means equal and 2.00 means twice the floor's
    // time.
    std::printf("%s ratio %.2f (ours %.*f %s, floor %.*f %s)\n", qPrintable(name), ours / floor,
                digits(ours), ours, unit, digits(floor), floor, unit);
    std::fflush(stdout);
}

void printLimit(const QString& name, double ms, double limitMs) {
    // %g prints the budget without trailing zeros, so 16 prints as "16".
    std::printf("%s %.*f ms (budget %g ms)\n", qPrintable(name), digits(ms), ms, limitMs);
    std::fflush(stdout);
}

} // namespace kavo::bench
