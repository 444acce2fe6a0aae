/*
 * Entry point of kavo-cli. It gathers every command group, parses the command line into a context,
 * runs the command whose name matches, and returns its exit status. An unparsable command line
 * exits with 1, and an unknown command prints the usage of every command.
 */
#include "ApiCommands.h"
#include "CliContext.h"
#include "EpgCommands.h"
#include "LibraryCommands.h"
#include "ProbeCommand.h"
#include "RemoteCommands.h"
#include "StoreCommands.h"

#include <QCoreApplication>
#include <QCoroTask>

using namespace kavo::cli;

namespace {

QList<Command> allCommands() {
    return apiCommands() + storeCommands() + libraryCommands() + probeCommands() +
           remoteCommands() + epgCommands();
}

int usage(const QList<Command>& commands) {
    QString text = QStringLiteral(
        "usage: kavo-cli [--host URL] [--user NAME] [--pass PASSWORD] COMMAND [ARGS] [--json]");
    for (const Command& command : commands)
        text += QStringLiteral("\n  ") + command.usage;
    return fail(text);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavo"));

    const QList<Command> commands = allCommands();
    const auto context = parseCommandLine(QCoreApplication::arguments());
    if (!context)
        return 1;
    for (const Command& command : commands) {
        if (command.name == context->command)
            return QCoro::waitFor(command.run(*context));
    }
    return usage(commands);
}
