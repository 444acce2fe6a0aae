#include "CliRun.h"

#include <QProcess>

namespace kavo::test {

QString CliResult::lastError() const {
    const QList<QByteArray> lines = err.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.last());
}

CliResult runCli(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(cliExecutable(), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString cliExecutable() {
    return QStringLiteral(KAVO_CLI_PATH);
}

} // namespace kavo::test
