/*
 * Implements the commands that read and change what is stored locally. Servers and the selected
 * server go through SettingsStore; the catalogue cache, favourites, watch marks, resume fractions,
 * history and continue-watching go through LocalStore. Each command checks its own positional
 * arguments and returns through fail with a usage line when they do not fit. Content is named as
 * KIND ID and parsed by contentArguments.
 */
#include "StoreCommands.h"

#include "ConfigJson.h"
#include "RecordJson.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QJsonArray>
#include <algorithm>

namespace kavo::cli {
namespace {

struct ContentArguments {
    ContentKind kind;
    qint64 id;
};

// KIND ID at the front of the positional arguments.
std::optional<ContentArguments> contentArguments(const QStringList& positional) {
    if (positional.size() < 2)
        return std::nullopt;
    const auto kind = contentKindFromRaw(positional[0]);
    bool numeric = false;
    const qint64 id = positional[1].toLongLong(&numeric);
    if (!kind || !numeric)
        return std::nullopt;
    return ContentArguments{*kind, id};
}

QCoro::Task<int> runServers(const CliContext& context) {
    const SettingsStore& settings = SettingsStore::shared();
    const auto selected = settings.selectedServer();
    QJsonArray array;
    for (const ServerConfig& server : settings.servers()) {
        // With no selected server, no entry matches and none is marked.
        const bool isSelected = selected && selected->id == server.id;
        if (context.json) {
            QJsonObject object = toPrintedJson(server);
            object.insert(QStringLiteral("selected"), isSelected);
            array.append(object);
        } else {
            // The selected server is flagged with "*" in the first column and the others with a
            // space, followed by the tab-separated id, name, host and user.
            printLine(QString(isSelected ? u'*' : u' ') + u' ' + uuidText(server.id) + u'\t' +
                      server.name + u'\t' + printedHost(server) + u'\t' + server.username);
        }
    }
    if (context.json)
        printJson(array);
    co_return 0;
}

QCoro::Task<int> runSelect(const CliContext& context) {
    const QStringList positional = context.positional();
    // The text is upper-cased before it is parsed. Anything but exactly one argument leaves id
    // empty and gives the usage message.
    const auto id = positional.size() == 1 ? uuidFromText(positional[0].toUpper()) : std::nullopt;
    if (!id)
        co_return fail(QStringLiteral("usage: kavo-cli select SERVER_ID"));
    SettingsStore& settings = SettingsStore::shared();
    const auto& servers = settings.servers();
    // The selection is stored only for an id found among the configured servers.
    if (std::none_of(servers.begin(), servers.end(),
                     [&](const ServerConfig& server) { return server.id == *id; }))
        co_return fail(QStringLiteral("no server with the id ") + uuidText(*id));
    settings.setSelectedServerID(*id);
    co_return 0;
}

QCoro::Task<int> runCache(const CliContext& context) {
    const QStringList positional = context.positional();
    const QString usage = QStringLiteral("usage: kavo-cli cache load [--json] | cache clear");
    if (positional.size() != 1)
        co_return fail(usage);
    // clear is handled first and needs no selected server. load needs one, because the cached
    // catalogue is read by that server's id.
    if (positional[0] == u"clear") {
        co_await LocalStore::shared().clearCatalogCache();
        co_return 0;
    }
    if (positional[0] != u"load")
        co_return fail(usage);
    const auto server = SettingsStore::shared().selectedServer();
    if (!server)
        co_return fail(QStringLiteral("لا توجد خوادم متاحة حالياً."));
    const CatalogSnapshot snapshot = co_await LocalStore::shared().loadCatalog(server->id);
    if (context.json) {
        printJson(toJson(snapshot));
    } else {
        printLine(QStringLiteral("%1 live channels, %2 films, %3 series; %4, %5 and %6 categories")
                      .arg(snapshot.liveChannels.size())
                      .arg(snapshot.movies.size())
                      .arg(snapshot.seriesList.size())
                      .arg(snapshot.liveCategories.size())
                      .arg(snapshot.movieCategories.size())
                      .arg(snapshot.seriesCategories.size()));
    }
    co_return 0;
}

QCoro::Task<int> runFavorite(const CliContext& context) {
    const QStringList positional = context.positional();
    LocalStore& store = LocalStore::shared();
    if (positional.size() == 3 && positional[0] == u"toggle") {
        const auto item = contentArguments(positional.mid(1));
        if (item) {
            // After toggling, the stored state is read back, so the printed word reflects the
            // state now in effect.
            store.toggleFavorite(item->kind, item->id);
            printLine(store.isFavorite(item->kind, item->id) ? QStringLiteral("favourite")
                                                             : QStringLiteral("not a favourite"));
            co_return 0;
        }
    } else if (positional.size() == 1 && positional[0] == u"list") {
        QStringList keys(store.favoriteKeys().cbegin(), store.favoriteKeys().cend());
        // Sorted so the listing comes out in the same order every run.
        keys.sort();
        QJsonArray array;
        for (const QString& key : keys) {
            const auto item = parseContentKey(key);
            // A key that parseContentKey cannot read is still printed in text mode but is left out
            // of the JSON array.
            if (context.json && item)
                array.append(QJsonObject{{QStringLiteral("kind"), rawValue(item->kind)},
                                         {QStringLiteral("contentID"), item->id}});
            else if (!context.json)
                printLine(key);
        }
        if (context.json)
            printJson(array);
        co_return 0;
    }
    co_return fail(QStringLiteral("usage: kavo-cli fav toggle KIND ID | fav list [--json]"));
}

QCoro::Task<int> runWatch(const CliContext& context) {
    const auto item = contentArguments(context.positional());
    // Requires exactly KIND ID, because contentArguments on its own would accept trailing
    // arguments.
    if (!item || context.positional().size() != 2)
        co_return fail(QStringLiteral("usage: kavo-cli watch KIND ID"));
    LocalStore::shared().markWatched(item->kind, item->id);
    co_return 0;
}

QCoro::Task<int> runResume(const CliContext& context) {
    const QStringList positional = context.positional();
    const auto item = contentArguments(positional);
    bool numeric = false;
    // With other than three arguments, numeric stays false, so "resume KIND 42" falls through to
    // the usage message. The fraction is passed on exactly as parsed.
    const double fraction = positional.size() == 3 ? positional[2].toDouble(&numeric) : 0;
    if (!item || !numeric)
        co_return fail(QStringLiteral("usage: kavo-cli resume KIND ID FRACTION"));
    LocalStore::shared().setResume(item->kind, item->id, fraction);
    co_return 0;
}

// Shared by history and continue. lastWatched is taken as seconds since the epoch and printed as
// an ISO date in UTC; for example, 1.5 becomes 1500 milliseconds before conversion.
void printEntries(const CliContext& context, const QList<WatchEntry>& entries) {
    QJsonArray array;
    for (const WatchEntry& entry : entries) {
        if (context.json)
            array.append(toJson(entry));
        else
            printLine(
                QStringLiteral("%1\tfraction %2\tlast watched %3")
                    .arg(entry.id())
                    .arg(entry.fraction)
                    .arg(QDateTime::fromMSecsSinceEpoch(qint64(entry.lastWatched * 1000), Qt::UTC)
                             .toString(Qt::ISODate)));
    }
    if (context.json)
        printJson(array);
}

QCoro::Task<int> runHistory(const CliContext& context) {
    printEntries(context, LocalStore::shared().history());
    co_return 0;
}

QCoro::Task<int> runContinue(const CliContext& context) {
    printEntries(context, LocalStore::shared().continueWatching());
    co_return 0;
}

} // namespace

QList<Command> storeCommands() {
    return {
        {QStringLiteral("servers"), QStringLiteral("servers [--json]"), &runServers},
        {QStringLiteral("select"), QStringLiteral("select SERVER_ID"), &runSelect},
        {QStringLiteral("cache"), QStringLiteral("cache load [--json] | cache clear"), &runCache},
        {QStringLiteral("fav"), QStringLiteral("fav toggle KIND ID | fav list [--json]"),
         &runFavorite},
        {QStringLiteral("watch"), QStringLiteral("watch KIND ID"), &runWatch},
        {QStringLiteral("resume"), QStringLiteral("resume KIND ID FRACTION"), &runResume},
        {QStringLiteral("history"), QStringLiteral("history [--json]"), &runHistory},
        {QStringLiteral("continue"), QStringLiteral("continue [--json]"), &runContinue},
    };
}

} // namespace kavo::cli
