#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavo::bench {

struct BenchCommand {
    QString name;
    QString usage;
    int (*run)(const QStringList& arguments);
    // Draws windows: runs under a QGuiApplication, offscreen with the software scene graph
    // unless the environment chooses otherwise.
    bool drawsWindows = false;
};

// The value after `--name`, if any.
std::optional<QString> option(const QStringList& arguments, const QString& name);

// The whole file; exits with a message when it cannot be read.
QByteArray readWhole(const QString& path);

// The fastest of `rounds` runs of `work`, in milliseconds. Taking the minimum filters out
// the noise of a shared machine, for ours and for the floor alike. `afterRound`, untimed,
// releases what a round produced, so freeing results is not counted as producing them.
double fastestRun(int rounds, const std::function<void()>& work,
                  const std::function<void()>& afterRound = {});

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(QList<double> values);

// The smallest value that `share` (0…1) of the values do not exceed; 0 for none.
double percentile(QList<double> values, double share);

// One line per figure: "NAME ratio R (ours X ms, floor Y ms)", with another unit when given.
void printRatio(const QString& name, double ours, double floor, const char* unit = "ms");

// A figure that also has a limit of its own: "NAME X ms (budget L ms)".
void printLimit(const QString& name, double ms, double limitMs);

} // namespace kavo::bench
