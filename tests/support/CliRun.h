#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStringList>

namespace kavo::test {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QJsonDocument json() const { return QJsonDocument::fromJson(out); }
    // The last line on standard error.
    QString lastError() const;
};

// Runs kavo-cli to its end with `arguments` in `environment`.
CliResult runCli(const QStringList& arguments, const QProcessEnvironment& environment);

QString cliExecutable();

} // namespace kavo::test
