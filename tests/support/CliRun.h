#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kavo::test {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QJsonDocument json() const { return QJsonDocument::fromJson(out); }
    // The last line on standard error.
    QString lastError() const;
};

// The environment of a fresh installation in `home` whose first built-in server is the
// panel at `url`, with the demo account.
QProcessEnvironment freshHome(const QString& home, const QUrl& url);

// Runs kavo-cli to its end with `arguments` in `environment`; `childSetup`, when given, runs in
// the child just before kavo-cli starts (to set a resource limit, say).
CliResult runCli(const QStringList& arguments, const QProcessEnvironment& environment,
                 const std::function<void()>& childSetup = {});

QString cliExecutable();

} // namespace kavo::test
