/*
 * Implements remote-config and stats. remote-config gets the operator configuration either from a
 * file or from the deployment's endpoint, optionally applies it, and prints it as JSON or as a
 * summary. stats posts the install report to the statistics endpoint and says how it went. Both
 * return 0 on success and the value of fail otherwise.
 */
#include "RemoteCommands.h"

#include "ConfigJson.h"
#include "model/Redaction.h"
#include "settings/AppControl.h"
#include "settings/ConfigDocument.h"
#include "settings/Deployment.h"
#include "settings/InstallReport.h"
#include "settings/RemoteConfigFetch.h"

#include <QFile>

namespace kavo::cli {
namespace {

QString onOff(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Prints one labelled line per setting, and an empty latest version prints as "-". A configuration
// without a server or channel list prints "no list", which is kept apart from an empty list,
// printed as a count of 0.
void printSummary(const RemoteConfig& config) {
    const AppControlConfig& app = config.app;
    printLine(QStringLiteral("app enabled: %1").arg(onOff(app.enabled)));
    printLine(QStringLiteral("  disabled message: ") + app.disabledMessage);
    printLine(QStringLiteral("  latest version: %1 (installed %2), force update: %3")
                  .arg(app.latestVersion.isEmpty() ? QStringLiteral("-") : app.latestVersion,
                       installedVersion(), onOff(app.forceUpdate)));
    printLine(QStringLiteral("  update: %1 %2").arg(app.updateURL, app.updateMessage));
    const PromoConfig& promo = config.promo;
    printLine(QStringLiteral("promo enabled: %1, every %2 minutes")
                  .arg(onOff(promo.enabled))
                  .arg(promo.intervalMinutes));
    printLine(QStringLiteral("  %1: %2").arg(promo.title, promo.message));
    printLine(QStringLiteral("  %1 %2").arg(promo.buttonTitle, promo.url));
    if (config.hasServerList) {
        printLine(QStringLiteral("servers: %1").arg(config.servers.size()));
        for (const ServerConfig& server : config.servers)
            printLine(
                QStringLiteral("  %1\t%2\t%3\t%4")
                    .arg(uuidText(server.id), server.name, printedHost(server), server.username));
    } else {
        printLine(QStringLiteral("servers: no list"));
    }
    if (config.hasChannelList) {
        printLine(QStringLiteral("channels: %1").arg(config.channels.size()));
        for (const ChannelLink& link : config.channels)
            printLine(QStringLiteral("  %1\t%2").arg(link.name, link.url));
    } else {
        printLine(QStringLiteral("channels: no list"));
    }
}

// The outcome of loadConfig. An empty error with no config means decoding or fetching gave
// nothing, and runRemoteConfig reports that as "no configuration".
struct Loaded {
    std::optional<RemoteConfig> config;
    // Set when the command could not even try, e.g. an unreadable file.
    QString error;
};

// The body in the file given with --file, decoded as the endpoint's would be; else a fetch
// of the deployment's endpoint.
QCoro::Task<Loaded> loadConfig(const CliContext& context) {
    if (const auto path = context.option(QStringLiteral("file"))) {
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            co_return Loaded{std::nullopt, QStringLiteral("cannot read ") + *path};
        co_return Loaded{decodeRemoteConfig(file.readAll(), Deployment::current().remoteConfigKey),
                         {}};
    }
    // Awaited on its own line: GCC 12 mishandles a co_await inside a braced initialiser.
    auto fetched = co_await fetchRemoteConfig();
    co_return Loaded{std::move(fetched), {}};
}

QCoro::Task<int> runRemoteConfig(const CliContext& context) {
    // Any positional argument makes the command print its usage and fail.
    if (!context.positional({QStringLiteral("file")}).isEmpty())
        co_return fail(
            QStringLiteral("usage: kavo-cli remote-config [--file PATH] [--apply] [--json]"));
    const Loaded loaded = co_await loadConfig(context);
    if (!loaded.error.isEmpty())
        co_return fail(loaded.error);
    if (!loaded.config)
        co_return fail(QStringLiteral("no configuration"));
    // As a refresh applies it: published, channel links kept, servers to the settings store.
    if (context.arguments.contains(QStringLiteral("--apply")))
        AppControl::shared().apply(*loaded.config);
    if (context.json)
        printJson(toJson(*loaded.config));
    else
        printSummary(*loaded.config);
    co_return 0;
}

QCoro::Task<int> runStats(const CliContext& context) {
    if (!context.positional().isEmpty())
        co_return fail(QStringLiteral("usage: kavo-cli stats"));
    const QUrl endpoint = Deployment::current().statsURL;
    if (endpoint.isEmpty())
        co_return fail(QStringLiteral("no statistics endpoint (KAVO_STATS_URL)"));
    const OperatorAnswer answer = co_await postInstallReport(endpoint);
    // The application ignores the outcome; a person who asks is told what came of it.
    const QString report =
        QStringLiteral("report of %1, version %2").arg(installIdentifier(), installedVersion());
    // The endpoint address goes through redactSecrets before it is printed, whichever way the
    // report went.
    const QString where = redactSecrets(endpoint.toString());
    // No status means the endpoint gave no answer at all, and the failure text says why.
    if (!answer.status)
        co_return fail(report +
                       QStringLiteral(" not delivered to %1: %2").arg(where, answer.failure));
    // With a status, any failure text is appended after it. succeeded() alone decides whether the
    // same line goes out through fail or through printLine.
    QString line =
        report +
        QStringLiteral(" posted to %1: the endpoint answered %2").arg(where).arg(*answer.status);
    if (!answer.failure.isEmpty())
        line += QStringLiteral(", then ") + answer.failure;
    if (!answer.succeeded())
        co_return fail(line);
    printLine(line);
    co_return 0;
}

} // namespace

QList<Command> remoteCommands() {
    return {
        {QStringLiteral("remote-config"),
         QStringLiteral("remote-config [--file PATH] [--apply] [--json]"), &runRemoteConfig},
        {QStringLiteral("stats"), QStringLiteral("stats"), &runStats},
    };
}

} // namespace kavo::cli
