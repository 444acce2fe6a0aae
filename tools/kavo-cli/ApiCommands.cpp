/*
 * Implements the fetch, catalog and url commands, which talk to the panel through an XtreamAPI
 * built from the command's server configuration. fetch runs one panel action and prints either its
 * JSON or a short text summary. catalog logs in, downloads every category and stream list into one
 * CatalogSnapshot and prints it; with --save it also hands the snapshot to LocalStore as the
 * server's cached catalogue. url builds playback addresses locally without a request, except
 * catch-up, which goes to the EPG code. Every runner returns the process exit status: 0 on
 * success, or fail()'s 1.
 */
#include "ApiCommands.h"

#include "EpgCommands.h"
#include "RecordJson.h"
#include "api/XtreamAPI.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QLocale>

namespace kavo::cli {
namespace {

// Text summaries list at most this many records, so a list of 25 prints its count, 10 rows and one
// "…" line.
constexpr qsizetype summaryRows = 10;

// Placeholders fill in order: arg(username, status) fills %1 and %2 in one call, and the next two
// arg calls fill %3 and %4 with the connection counts. Expiry and trial are appended only when
// present.
QString accountSummary(const AccountInfo& account) {
    QString line = QStringLiteral("account %1, status %2, connections %3/%4")
                       .arg(account.username, account.status)
                       .arg(account.activeConnections)
                       .arg(account.maxConnections);
    if (account.expiryDate)
        line += QStringLiteral(", expires ") + account.expiryDate->toString(Qt::ISODate);
    if (account.isTrial)
        line += QStringLiteral(", trial");
    return line;
}

// Category ids are already text, so this plain overload is chosen over the template below, which
// formats a numeric id with QString::number.
QString label(const Category& c) {
    return c.id + u'\t' + c.name;
}
template <typename Record>
QString label(const Record& r) {
    return QString::number(r.id) + u'\t' + r.name;
}

// Prints the total count first, then one tab-separated id and name per row up to summaryRows, and
// the ellipsis only when rows were left out.
template <typename Record>
void printSummary(const QString& what, const QList<Record>& records) {
    printLine(QStringLiteral("%1 %2").arg(records.size()).arg(what));
    for (qsizetype i = 0; i < std::min(records.size(), summaryRows); ++i)
        printLine(QStringLiteral("  ") + label(records[i]));
    if (records.size() > summaryRows)
        printLine(QStringLiteral("  …"));
}

// Series detail is printed in full with no row limit: a header per season with its episode count,
// then every episode's id and title.
void printSummary(const SeriesDetail& detail) {
    printLine(QStringLiteral("%1 seasons").arg(detail.episodesBySeason.size()));
    for (const SeasonGroup& group : detail.episodesBySeason) {
        printLine(
            QStringLiteral("season %1: %2 episodes").arg(group.season).arg(group.episodes.size()));
        for (const Episode& episode : group.episodes)
            printLine(QStringLiteral("  ") + episode.id + u'\t' + episode.title);
    }
}

// Stores the download as the cached catalogue of the command's server, which the settings
// store must list (an ad-hoc server has no cache).
QCoro::Task<int> saveCatalog(const CliContext& context, CatalogSnapshot snapshot) {
    // The command's server must appear in the settings list by id. An ad-hoc server from --host,
    // --user or --pass gets a fresh random id from CliContext::server(), so it never matches and
    // saving is refused before the database is touched.
    const auto server = context.server();
    const auto& listed = SettingsStore::shared().servers();
    if (!server || std::none_of(listed.begin(), listed.end(),
                                [&](const ServerConfig& s) { return s.id == server->id; }))
        co_return fail(QStringLiteral("not saved: the server is not in the server list"));
    note(QStringLiteral("saving the catalogue…"));
    // The snapshot is moved into the store; on refusal the message reports that the earlier cached
    // catalogue is kept.
    if (!co_await LocalStore::shared().saveCatalog(std::move(snapshot), server->id))
        co_return fail(QStringLiteral("not saved: the database refused the catalogue; the "
                                      "previous one is kept"));
    note(QStringLiteral("saved"));
    co_return 0;
}

// The API and strings are taken by value so the coroutine frame owns copies across the await.
// context is a reference, so callers must keep it alive until the task ends, as runFetch does by
// awaiting at once.
template <typename Record>
QCoro::Task<int> fetchList(const CliContext& context, XtreamAPI api, QString action, QString what) {
    const auto records = co_await api.fetch<Record>(action);
    // An empty result carries an error whose description goes to fail(), which prints it with
    // passwords redacted.
    if (!records)
        co_return fail(records.error().description());
    if (context.json)
        printJson(toJson(*records));
    else
        printSummary(what, *records);
    co_return 0;
}

QCoro::Task<int> runFetch(const CliContext& context) {
    // Naming series-id keeps its value out of the positional list, so "fetch ACTION --series-id 7"
    // leaves only ACTION.
    const QStringList positional = context.positional({QStringLiteral("series-id")});
    if (positional.size() != 1)
        co_return fail(QStringLiteral("usage: kavo-cli fetch ACTION [--series-id N]"));
    const QString action = positional.front();
    const XtreamAPI api(context.appConfig());

    // login is matched by its literal name rather than an XtreamAction constant, and prints the
    // account summary instead of a list.
    if (action == u"login") {
        const auto account = co_await api.login();
        if (!account)
            co_return fail(account.error().description());
        if (context.json)
            printJson(toJson(*account));
        else
            printLine(accountSummary(*account));
        co_return 0;
    }
    if (action == XtreamAction::seriesInfo) {
        bool valid = false;
        // A missing option becomes an empty string, whose conversion fails and clears valid, so
        // absence and non-numeric text give the same error.
        const qint64 seriesID =
            context.option(QStringLiteral("series-id")).value_or(QString()).toLongLong(&valid);
        if (!valid)
            co_return fail(QStringLiteral("get_series_info needs --series-id N"));
        const auto detail = co_await api.seriesInfo(seriesID);
        if (!detail)
            co_return fail(detail.error().description());
        if (context.json)
            printJson(toJson(*detail));
        else
            printSummary(*detail);
        co_return 0;
    }
    // The three category actions share one record type and differ only in the action sent.
    if (action == XtreamAction::liveCategories || action == XtreamAction::movieCategories ||
        action == XtreamAction::seriesCategories)
        co_return co_await fetchList<Category>(context, api, action, QStringLiteral("categories"));
    if (action == XtreamAction::liveStreams)
        co_return co_await fetchList<LiveChannel>(context, api, action,
                                                  QStringLiteral("live channels"));
    if (action == XtreamAction::movieStreams)
        co_return co_await fetchList<Movie>(context, api, action, QStringLiteral("films"));
    if (action == XtreamAction::series)
        co_return co_await fetchList<Series>(context, api, action, QStringLiteral("series"));
    co_return fail(QStringLiteral("unknown action: ") + action);
}

// Downloads in a fixed order (login, then live, film and series categories, then live channels,
// films and series) and stops at the first failure, so nothing is printed or saved from a partial
// download.
QCoro::Task<int> runCatalog(const CliContext& context) {
    const XtreamAPI api(context.appConfig());
    CatalogSnapshot snapshot;
    const auto account = co_await api.login();
    if (!account)
        co_return fail(account.error().description());
    snapshot.account = *account;
    // Each category action is paired with the snapshot field it fills, so the loop writes each
    // result through the pointer into the matching list.
    const std::pair<QString, QList<Category>*> categoryLists[] = {
        {XtreamAction::liveCategories, &snapshot.liveCategories},
        {XtreamAction::movieCategories, &snapshot.movieCategories},
        {XtreamAction::seriesCategories, &snapshot.seriesCategories}};
    for (const auto& [action, list] : categoryLists) {
        auto categories = co_await api.fetch<Category>(action);
        if (!categories)
            co_return fail(categories.error().description());
        *list = std::move(*categories);
    }
    auto live = co_await api.fetch<LiveChannel>(XtreamAction::liveStreams);
    if (!live)
        co_return fail(live.error().description());
    snapshot.liveChannels = std::move(*live);
    auto movies = co_await api.fetch<Movie>(XtreamAction::movieStreams);
    if (!movies)
        co_return fail(movies.error().description());
    snapshot.movies = std::move(*movies);
    auto series = co_await api.fetch<Series>(XtreamAction::series);
    if (!series)
        co_return fail(series.error().description());
    snapshot.seriesList = std::move(*series);

    if (context.json) {
        printJson(toJson(snapshot));
    } else {
        printLine(accountSummary(*snapshot.account));
        printLine(QStringLiteral("%1 live categories, %2 film categories, %3 series categories")
                      .arg(snapshot.liveCategories.size())
                      .arg(snapshot.movieCategories.size())
                      .arg(snapshot.seriesCategories.size()));
        printSummary(QStringLiteral("live channels"), snapshot.liveChannels);
        printSummary(QStringLiteral("films"), snapshot.movies);
        printSummary(QStringLiteral("series"), snapshot.seriesList);
    }
    // --save is looked for anywhere among the command's arguments and acts only after the output
    // is printed; the exit status then comes from saving.
    if (context.arguments.contains(QStringLiteral("--save")))
        co_return co_await saveCatalog(context, std::move(snapshot));
    co_return 0;
}

QCoro::Task<int> runURL(const CliContext& context) {
    const QStringList positional = context.positional();
    // catch-up takes three values after its kind, more than the check below allows, so it is
    // dispatched before that check.
    if (positional.value(0) == u"catchup")
        co_return co_await runCatchupURL(context);
    const QString usage = QStringLiteral("usage: kavo-cli url live ID | url movie ID [EXT] | "
                                         "url episode ID [EXT] | url catchup CHANNEL_ID "
                                         "START_EPOCH DURATION_MINUTES");
    if (positional.size() < 2 || positional.size() > 3)
        co_return fail(usage);
    const XtreamAPI api(context.appConfig());
    const QString& kind = positional[0];
    // A third positional becomes the container extension; with only two, extension stays empty.
    const std::optional<QString> extension =
        positional.size() == 3 ? std::optional(positional[2]) : std::nullopt;
    bool numeric = false;
    const qint64 id = positional[1].toLongLong(&numeric);

    // live needs a numeric id and refuses an extension, so "url live 12 ts" falls through to the
    // usage error.
    if (kind == u"live" && numeric && !extension) {
        printLine(api.liveURL(id).toString(QUrl::FullyEncoded));
    } else if (kind == u"movie" && numeric) {
        Movie movie;
        movie.id = id;
        movie.containerExtension = extension;
        printLine(api.movieURL(movie).toString(QUrl::FullyEncoded));
    } else if (kind == u"episode") {
        Episode episode;
        episode.id = positional[1];
        episode.containerExtension = extension;
        printLine(api.episodeURL(episode).toString(QUrl::FullyEncoded));
    } else {
        co_return fail(usage);
    }
    co_return 0;
}

} // namespace

// Each entry pairs a command name with the usage text shown for it and the coroutine that runs it.
QList<Command> apiCommands() {
    return {
        {QStringLiteral("fetch"), QStringLiteral("fetch ACTION [--series-id N]"), &runFetch},
        {QStringLiteral("catalog"), QStringLiteral("catalog [--save]"), &runCatalog},
        {QStringLiteral("url"),
         QStringLiteral("url live ID | url movie ID [EXT] | url episode ID [EXT] | "
                        "url catchup CHANNEL_ID START_EPOCH DURATION_MINUTES"),
         &runURL},
    };
}

} // namespace kavo::cli
