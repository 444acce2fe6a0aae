#pragma once

#include "model/AppConfig.h"
#include "model/ServerConfig.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QStringList>
#include <optional>

namespace kavo::cli {

// What one invocation asked for: the global options, the command and its own arguments.
struct CliContext {
    std::optional<QString> host;
    std::optional<QString> user;
    std::optional<QString> password;
    bool json = false;
    QString command;
    QStringList arguments;

    // The server the command works with: an ad-hoc entry when --host, --user or --pass was
    // given (what is missing taken from the first built-in server), else the settings
    // store's selected server; nothing when the store has none.
    std::optional<ServerConfig> server() const;
    // The selected server's configuration; the empty one when there is no server.
    AppConfig appConfig() const;

    // The value after `--name` among the command's arguments.
    std::optional<QString> option(const QString& name) const;
    // The arguments that are neither options nor their values.
    QStringList positional(const QStringList& optionsWithValues = {}) const;
};

// Parses the command line; nothing when it is malformed (the reason is printed).
std::optional<CliContext> parseCommandLine(const QStringList& arguments);

void printLine(const QString& text);
void printJson(const QJsonValue& value);
// A progress line on standard error.
void note(const QString& text);
// Prints the description, without any password an address in it held, as the last line on
// standard error and gives exit status 1.
int fail(const QString& description);

struct Command {
    QString name;
    QString usage;
    QCoro::Task<int> (*run)(const CliContext& context);
};

} // namespace kavo::cli
