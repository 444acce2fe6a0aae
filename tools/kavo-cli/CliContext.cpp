/*
 * Parses the command line into a CliContext, answers its option and positional queries, and
 * resolves the server the command targets. It also provides the output helpers: results go to
 * standard output, while progress and failures go to standard error.
 */
#include "CliContext.h"

#include "model/Redaction.h"
#include "settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace kavo::cli {

std::optional<ServerConfig> CliContext::server() const {
    // With no connection option given, the settings store's selection is used unchanged.
    if (!host && !user && !password)
        return SettingsStore::shared().selectedServer();
    // Needs at least one built-in server, whose fields fill in whatever --host, --user or --pass
    // did not give.
    ServerConfig first = builtInServers().front();
    // A new random id is made on each call, so no two calls return the same id and the entry never
    // matches a stored server.
    first.id = QUuid::createUuid();
    first.name = QStringLiteral("kavo-cli");
    first.host = host.value_or(first.host);
    first.username = user.value_or(first.username);
    first.password = password.value_or(first.password);
    first.isBuiltIn = false;
    first.isManaged = false;
    return first;
}

AppConfig CliContext::appConfig() const {
    const auto entry = server();
    return entry ? AppConfig::fromServer(*entry) : AppConfig::empty();
}

std::optional<QString> CliContext::option(const QString& name) const {
    // Only the first occurrence counts, and an option that is the last argument has no value and
    // yields nothing.
    const qsizetype index = arguments.indexOf(QStringLiteral("--") + name);
    if (index < 0 || index + 1 >= arguments.size())
        return std::nullopt;
    return arguments[index + 1];
}

QStringList CliContext::positional(const QStringList& optionsWithValues) const {
    QStringList result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Every "--" argument is dropped. For options named in optionsWithValues, the next
        // argument is skipped too, so with "at" listed, [now, --at, 60] yields just [now].
        if (argument.startsWith(QStringLiteral("--"))) {
            if (optionsWithValues.contains(argument.mid(2)))
                ++i;
            continue;
        }
        result.append(argument);
    }
    return result;
}

std::optional<CliContext> parseCommandLine(const QStringList& arguments) {
    CliContext context;
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // On a missing value it prints the reason and yields nothing; fail()'s status is not used
        // because the caller then returns nothing.
        const auto takeValue = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                fail(QStringLiteral("missing value after ") + argument);
                return std::nullopt;
            }
            return arguments[++i];
        };
        // --json, --host, --user and --pass are global options, recognised before or after the
        // command.
        if (argument == u"--json") {
            context.json = true;
        } else if (argument == u"--host" || argument == u"--user" || argument == u"--pass") {
            const auto value = takeValue();
            if (!value)
                return std::nullopt;
            (argument == u"--host"   ? context.host
             : argument == u"--user" ? context.user
                                     : context.password) = *value;
        } else if (context.command.isEmpty() && !argument.startsWith(QStringLiteral("--"))) {
            context.command = argument;
        } else {
            context.arguments.append(argument);
        }
    }
    return context;
}

void printLine(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void printJson(const QJsonValue& value) {
    // A value that is not an array is stored as an object, and for a scalar toObject gives an
    // empty object.
    QJsonDocument document;
    if (value.isArray())
        document.setArray(value.toArray());
    else
        document.setObject(value.toObject());
    const QByteArray bytes = document.toJson(QJsonDocument::Compact);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void note(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
    // Flushing makes each progress line appear as soon as it is written.
    std::fflush(stderr);
}

int fail(const QString& description) {
    // Standard output is flushed first, so on a shared terminal the message appears after
    // everything already printed.
    std::fflush(stdout);
    // A failure may quote an address; its password stays out of the output.
    note(redactSecrets(description));
    return 1;
}

} // namespace kavo::cli
