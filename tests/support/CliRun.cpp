/*
 * Runs the kavo-cli executable as a child process and packs its exit code, standard output and
 * standard error into a CliResult. freshHome builds an environment whose home and panel address
 * are chosen by the test.
 */
#include "CliRun.h"

#include <QProcess>

namespace kavo::test {

QString CliResult::lastError() const {
    // Trimming first drops the final newline, so "a\nb\n" yields "b" and not an empty line; empty
    // output gives an empty string.
    const QList<QByteArray> lines = err.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.last());
}

QProcessEnvironment freshHome(const QString& home, const QUrl& url) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    // With these unset, the XDG defaults fall back to directories under the new HOME.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.remove(variable);
    env.insert("PEL_HOST_URL", url.toString());
    env.insert("PEL_USERNAME", "demo");
    env.insert("PEL_PASSWORD", "demo");
    return env;
}

CliResult runCli(const QStringList& arguments, const QProcessEnvironment& environment,
                 const std::function<void()>& childSetup) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(cliExecutable(), arguments);
    process.waitForFinished(120000);
    // A crash or signal reports -1 instead of an exit code, so it can't pass for a normal status.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString cliExecutable() {
    return QStringLiteral(KAVO_CLI_PATH);
}

} // namespace kavo::test
