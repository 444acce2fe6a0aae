/*
 * Implements start, sync, list and search over the same library code the app uses. start and sync
 * drive a LibraryViewModel on the shared settings and local stores, print each load phase as it is
 * published, then print record and category counts. list and search read only the selected
 * server's cached catalogue and filter it with CatalogFilter, passing the store's watch counts and
 * favourites.
 */
#include "LibraryCommands.h"

#include "RecordJson.h"
#include "library/CatalogFilter.h"
#include "library/LibraryViewModel.h"

#include <QCoroSignal>

namespace kavo::cli {
namespace {

QString phaseLine(const LoadPhase& phase) {
    // A loading phase at 40 with message "live" prints "loading 40 live".
    switch (phase.kind) {
    case LoadPhase::Kind::idle:
        return QStringLiteral("idle");
    case LoadPhase::Kind::loading:
        return QStringLiteral("loading ") + QString::number(phase.progress) + u' ' + phase.message;
    case LoadPhase::Kind::ready:
        return QStringLiteral("ready");
    case LoadPhase::Kind::failed:
        return QStringLiteral("failed ") + phase.message;
    }
    // Reached only for a kind outside the listed enumerators.
    return {};
}

// Prints every published phase as it happens, and "cached" when the cache stands in.
void follow(LibraryViewModel& library) {
    // The library is also the receiver context, so the connections end with it, and the lambdas
    // capture it by reference for the same lifetime.
    QObject::connect(&library, &LibraryViewModel::phaseChanged, &library,
                     [&library] { printLine(phaseLine(library.phase())); });
    QObject::connect(&library, &LibraryViewModel::usingCachedDataChanged, &library, [&library] {
        // Only the switch to cached data is printed, not the switch back.
        if (library.usingCachedData())
            printLine(QStringLiteral("cached"));
    });
}

int finish(const LibraryViewModel& library) {
    printLine(QStringLiteral("%1 live channels, %2 films, %3 series")
                  .arg(library.liveChannels()->size())
                  .arg(library.movies()->size())
                  .arg(library.seriesList()->size()));
    printLine(QStringLiteral("%1 live categories, %2 film categories, %3 series categories")
                  .arg(library.liveCategories()->size())
                  .arg(library.movieCategories()->size())
                  .arg(library.seriesCategories()->size()));
    // The counts are printed in every case, and the exit status is 1 only when the last phase
    // failed.
    return library.phase().kind == LoadPhase::Kind::failed ? 1 : 0;
}

QCoro::Task<int> runStart(const CliContext&) {
    LibraryViewModel library(SettingsStore::shared(), LocalStore::shared());
    follow(library);
    co_await library.startIfNeeded();
    // startIfNeeded may leave a refresh running, so the loop waits on refreshingChanged until it
    // stops, checking before each wait.
    while (library.isRefreshing())
        co_await qCoro(&library, &LibraryViewModel::refreshingChanged);
    co_return finish(library);
}

QCoro::Task<int> runSync(const CliContext&) {
    LibraryViewModel library(SettingsStore::shared(), LocalStore::shared());
    follow(library);
    // retry is awaited directly, without the refreshing loop that start uses.
    co_await library.retry();
    co_return finish(library);
}

// The selected server's cached catalogue, as the library shows it before any download.
QCoro::Task<std::optional<CatalogSnapshot>> cachedCatalog() {
    // Only the settings selection is used, so --host, --user and --pass have no effect on cached
    // reads.
    const auto server = SettingsStore::shared().selectedServer();
    if (!server)
        co_return std::nullopt;
    // The store's result passes through, so a server with nothing cached also gives nothing.
    co_return co_await LocalStore::shared().loadCatalog(server->id);
}

CatalogFilter::Stats storeStats() {
    const LocalStore& store = LocalStore::shared();
    // The store's watch counts and favourite keys, handed to the filter together with the chosen
    // sort.
    return {store.watchCounts(), store.favoriteKeys()};
}

template <typename Record>
void printRecords(const CliContext& context, const QList<Record>& records) {
    if (context.json) {
        printJson(toJson(records));
        return;
    }
    // Text rows hold id, name and category id, tab-separated; a record with no category ends in an
    // empty field.
    for (const Record& record : records)
        printLine(QString::number(record.id) + u'\t' + record.name + u'\t' +
                  record.categoryID.value_or(QString()));
}

QCoro::Task<int> runList(const CliContext& context) {
    const QStringList valued{QStringLiteral("category"), QStringLiteral("search"),
                             QStringLiteral("sort")};
    const QStringList positional = context.positional(valued);
    // Without --sort the order is by name, and an unrecognised name gives nothing and the usage
    // error.
    const auto sort = sortOptionFromCaseName(
        context.option(QStringLiteral("sort")).value_or(QStringLiteral("name")));
    if (positional.size() != 1 || !sort)
        co_return fail(QStringLiteral("usage: kavo-cli list live|movies|series [--category ID] "
                                      "[--search TEXT] [--sort name|category|newest|mostWatched|"
                                      "favorites] [--json]"));
    const std::optional<QString> category = context.option(QStringLiteral("category"));
    const QString search = context.option(QStringLiteral("search")).value_or(QString());
    const auto catalog = co_await cachedCatalog();
    // Both a missing selected server and a missing cached catalogue report the library's
    // no-servers message.
    if (!catalog)
        co_return fail(LibraryViewModel::noServersMessage);
    const QString& kind = positional.front();
    if (kind == u"live")
        printRecords(context, CatalogFilter::filterChannels(catalog->liveChannels, category, search,
                                                            *sort, storeStats()));
    else if (kind == u"movies")
        printRecords(context, CatalogFilter::filterMovies(catalog->movies, category, search, *sort,
                                                          storeStats()));
    else if (kind == u"series")
        printRecords(context, CatalogFilter::filterSeries(catalog->seriesList, category, search,
                                                          *sort, storeStats()));
    else
        co_return fail(QStringLiteral("unknown list: ") + kind);
    co_return 0;
}

QCoro::Task<int> runSearch(const CliContext& context) {
    const QStringList positional = context.positional();
    if (positional.size() != 1)
        co_return fail(QStringLiteral("usage: kavo-cli search QUERY [--json]"));
    const auto catalog = co_await cachedCatalog();
    if (!catalog)
        co_return fail(LibraryViewModel::noServersMessage);
    const CatalogFilter::SearchHits hits = CatalogFilter::searchAll(
        positional.front(), catalog->liveChannels, catalog->movies, catalog->seriesList);
    if (context.json) {
        printJson(QJsonObject{{QStringLiteral("channels"), toJson(hits.channels)},
                              {QStringLiteral("movies"), toJson(hits.movies)},
                              {QStringLiteral("series"), toJson(hits.series)}});
    } else {
        printLine(QStringLiteral("%1 channels, %2 films, %3 series")
                      .arg(hits.channels.size())
                      .arg(hits.movies.size())
                      .arg(hits.series.size()));
        // context.json is false in this branch, so these calls print text rows.
        printRecords(context, hits.channels);
        printRecords(context, hits.movies);
        printRecords(context, hits.series);
    }
    co_return 0;
}

} // namespace

QList<Command> libraryCommands() {
    return {
        {QStringLiteral("start"), QStringLiteral("start"), &runStart},
        {QStringLiteral("sync"), QStringLiteral("sync"), &runSync},
        {QStringLiteral("list"),
         QStringLiteral("list live|movies|series [--category ID] [--search TEXT] "
                        "[--sort name|category|newest|mostWatched|favorites] [--json]"),
         &runList},
        {QStringLiteral("search"), QStringLiteral("search QUERY [--json]"), &runSearch},
    };
}

} // namespace kavo::cli
