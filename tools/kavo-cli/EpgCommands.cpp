/*
 * Implements the epg commands and url catchup on top of ProgrammeGuide. Each runner opens a guide
 * over the database writer for the command's server and waits for it to load. refresh downloads
 * and stores a new guide; now prints the current and next programme of every guide channel at one
 * moment; guide prints one channel's day through a ChannelSchedule. Output is tab-separated text
 * or, with --json, a single JSON array.
 */
#include "EpgCommands.h"

#include "epg/ChannelSchedule.h"
#include "epg/ProgrammeGuide.h"
#include "persistence/AppDatabase.h"
#include "settings/SettingsStore.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonObject>

namespace kavo::cli {
namespace {

const QString epgUsage =
    QStringLiteral("usage: kavo-cli epg refresh | epg now [--at EPOCH] [--json] | "
                   "epg guide CHANNEL_ID [--day YYYY-MM-DD] [--json]");

// The guide of the command's server, read from the store. Servers given on the command line
// have nothing stored; the guide then reads what it needs from the panel.
struct Guide {
    // Held by pointer so the Guide can be moved out of openGuide while the guide object keeps one
    // address, which ChannelSchedule later receives as a raw pointer.
    std::unique_ptr<ProgrammeGuide> guide;
    // True only when the command's server is in the settings list by id; ad-hoc servers get a
    // fresh id and never count as stored.
    bool stored = false;
};

QCoro::Task<Guide> openGuide(const CliContext& context) {
    Guide out;
    out.guide = std::make_unique<ProgrammeGuide>(AppDatabase::shared().dbWriter());
    const auto server = context.server();
    const auto& listed = SettingsStore::shared().servers();
    out.stored = server && std::any_of(listed.begin(), listed.end(),
                                       [&](const ServerConfig& s) { return s.id == server->id; });
    // The id is passed only when a server exists, and the API uses the same server's
    // configuration, or the empty one when there is none.
    out.guide->setServer(server ? std::optional(server->id) : std::nullopt,
                         XtreamAPI(context.appConfig()));
    // Returns only after the guide reports it has loaded, so callers can query it at once.
    co_await out.guide->whenLoaded();
    co_return out;
}

QString clockText(qint64 seconds) {
    // Local time at minute precision.
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QJsonValue toJson(const std::optional<Programme>& programme) {
    // A missing programme is null in JSON and a dash in text.
    if (!programme)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("title"), programme->title},
                       {QStringLiteral("start"), programme->start},
                       {QStringLiteral("stop"), programme->stop}};
}

QString line(const std::optional<Programme>& programme) {
    if (!programme)
        return QStringLiteral("—");
    return programme->title + QStringLiteral(" (") + clockText(programme->start) +
           QStringLiteral(" – ") + clockText(programme->stop) + u')';
}

QCoro::Task<int> runRefresh(const CliContext& context) {
    Guide opened = co_await openGuide(context);
    // A refresh is stored under the server's id, so an unlisted server is refused before any
    // download.
    if (!opened.stored)
        co_return fail(QStringLiteral("not saved: the server is not in the server list"));
    note(QStringLiteral("downloading the guide…"));
    const GuideRefreshResult result = co_await opened.guide->refreshNow();
    if (result.error)
        co_return fail(result.error->description());
    // No error and no count means the refresh ended without a result, which is reported apart from
    // panel errors.
    if (!result.programmes)
        co_return fail(QStringLiteral("the refresh was abandoned"));
    printLine(QStringLiteral("%1 programmes for %2 channels")
                  .arg(*result.programmes)
                  .arg(opened.guide->guideChannels().size()));
    co_return 0;
}

QCoro::Task<int> runNow(const CliContext& context) {
    const QStringList positional = context.positional({QStringLiteral("at")});
    const auto atText = context.option(QStringLiteral("at"));
    // numeric starts true so that leaving out --at passes the check; only a value that is given
    // but not numeric fails it.
    bool numeric = true;
    const qint64 requested = atText ? atText->toLongLong(&numeric) : 0;
    // The positional list must be exactly "now".
    if (positional.size() != 1 || !numeric)
        co_return fail(epgUsage);
    Guide opened = co_await openGuide(context);
    ProgrammeGuide& guide = *opened.guide;
    // With --at, the window around that moment is loaded first because the loaded guide need not
    // cover it; otherwise the guide's own clock is used.
    const qint64 at = atText ? requested : guide.now();
    if (atText)
        co_await guide.loadWindow(at);
    QJsonArray array;
    for (const qint64 streamID : guide.guideChannels()) {
        const NowAndNext found = guide.nowNext(streamID, at);
        if (context.json)
            array.append(QJsonObject{{QStringLiteral("channelID"), streamID},
                                     {QStringLiteral("now"), toJson(found.now)},
                                     {QStringLiteral("next"), toJson(found.next)}});
        else
            printLine(QString::number(streamID) + u'\t' + line(found.now) + u'\t' +
                      line(found.next));
    }
    if (context.json)
        printJson(array);
    co_return 0;
}

QCoro::Task<int> runGuide(const CliContext& context) {
    const QStringList positional = context.positional({QStringLiteral("day")});
    bool numeric = false;
    // Expects exactly "guide" and the channel id; any other count leaves numeric false and gives
    // the usage error.
    const qint64 channelID = positional.size() == 2 ? positional[1].toLongLong(&numeric) : 0;
    const auto dayText = context.option(QStringLiteral("day"));
    // Without --day a null QDate goes to the schedule, while a given date that fails ISO parsing
    // is rejected.
    const QDate day = dayText ? QDate::fromString(*dayText, Qt::ISODate) : QDate();
    if (!numeric || (dayText && !day.isValid()))
        co_return fail(epgUsage);
    Guide opened = co_await openGuide(context);
    ChannelSchedule schedule;
    schedule.setGuide(opened.guide.get());
    schedule.setChannelID(channelID);
    schedule.setDay(day);
    // The loading state is checked before each wait, so a schedule that has already finished
    // loading is not waited on.
    while (schedule.isLoading())
        co_await qCoro(&schedule, &ChannelSchedule::loadingChanged);
    if (!schedule.error().isEmpty())
        co_return fail(schedule.error());
    const ProgrammeListModel& model = *schedule.programmes();
    QJsonArray array;
    for (int row = 0; row < model.count(); ++row) {
        const Programme& p = model.programmes()[row];
        // The archive flag is read through the model's role, the same value a view would show.
        const bool hasArchive =
            model.data(model.index(row), ProgrammeListModel::HasArchiveRole).toBool();
        if (context.json)
            array.append(QJsonObject{
                {QStringLiteral("title"), p.title},
                {QStringLiteral("description"),
                 p.description ? QJsonValue(*p.description) : QJsonValue(QJsonValue::Null)},
                {QStringLiteral("start"), p.start},
                {QStringLiteral("stop"), p.stop},
                {QStringLiteral("hasArchive"), hasArchive}});
        else
            printLine(clockText(p.start) + QStringLiteral(" – ") + clockText(p.stop) + u'\t' +
                      (row == schedule.currentIndex() ? QStringLiteral("▶ ") : QString()) +
                      p.title + (hasArchive ? QStringLiteral("\t[أرشيف]") : QString()));
    }
    if (context.json)
        printJson(array);
    co_return 0;
}

QCoro::Task<int> runEpg(const CliContext& context) {
    // Both valued options are listed so their values are not taken for the subcommand or its
    // arguments.
    const QStringList positional =
        context.positional({QStringLiteral("at"), QStringLiteral("day")});
    const QString sub = positional.isEmpty() ? QString() : positional.front();
    // refresh takes no other arguments, while now and guide check their own argument counts.
    if (sub == u"refresh" && positional.size() == 1)
        co_return co_await runRefresh(context);
    if (sub == u"now")
        co_return co_await runNow(context);
    if (sub == u"guide")
        co_return co_await runGuide(context);
    co_return fail(epgUsage);
}

} // namespace

QCoro::Task<int> runCatchupURL(const CliContext& context) {
    const QStringList positional = context.positional();
    bool validChannel = false;
    bool validStart = false;
    bool validMinutes = false;
    // value() gives an empty string past the end, which fails conversion, so too few arguments are
    // rejected together with the size check.
    const qint64 channelID = positional.value(1).toLongLong(&validChannel);
    const qint64 start = positional.value(2).toLongLong(&validStart);
    const qint64 minutes = positional.value(3).toLongLong(&validMinutes);
    if (positional.size() != 4 || !validChannel || !validStart || !validMinutes)
        co_return fail(
            QStringLiteral("usage: kavo-cli url catchup CHANNEL_ID START_EPOCH DURATION_MINUTES"));
    Guide opened = co_await openGuide(context);
    // The address comes from the guide, and its error is already text for fail().
    const auto url = co_await opened.guide->catchupURL(channelID, start, minutes);
    if (!url)
        co_return fail(url.error());
    printLine(url->toString(QUrl::FullyEncoded));
    co_return 0;
}

QList<Command> epgCommands() {
    return {{QStringLiteral("epg"),
             QStringLiteral("epg refresh | epg now [--at EPOCH] [--json] | "
                            "epg guide CHANNEL_ID [--day YYYY-MM-DD] [--json]"),
             &runEpg}};
}

} // namespace kavo::cli
