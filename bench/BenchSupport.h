#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavo::bench {

struct BenchCommand {
    QString name;
    QString usage;
    int (*run)(const QStringList& arguments);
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

// One line per figure: "NAME ratio R (ours X ms, floor Y ms)".
void printRatio(const QString& name, double ours, double floor);

} // namespace kavo::bench
