// kavo-cli's guide commands from a fresh home against a real panel: epg refresh, epg now,
// epg guide and url catchup.

#include "CliRun.h"
#include "MiddayZone.h"
#include "PanelProcess.h"
#include "QtPrinters.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::CliResult;
using test::PanelProcess;

// Fetches the address with a blocking wait of at most 30 seconds and returns the HTTP status code.
// A reply that never carried a status, such as after a timeout or a refused connection, yields 0,
// because an invalid QVariant converts to 0. The reply is declared after the manager, so it is
// destroyed first.
int statusOf(const QUrl& url) {
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    QCoro::waitFor(qCoro(reply.get()).waitForFinished(std::chrono::seconds(30)));
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Each test gets its own temporary home directory. Stored servers and the stored guide therefore
// carry over between the cli runs of one test, but never between tests.
class CliEpg : public ::testing::Test {
protected:
    // Every run starts from test::freshHome on the fixture's directory and the panel address, then
    // sets TZ from zone. Because the directory outlives each run, a later command reads what an
    // earlier one stored, as epg now does after epg refresh.
    CliResult cli(const QStringList& arguments, const QUrl& url) const {
        QProcessEnvironment environment = test::freshHome(home.path(), url);
        environment.insert("TZ", zone); // the days of `epg guide`
        return test::runCli(arguments, environment);
    }

    QTemporaryDir home;
    // UTC by default, so the days the CLI cuts for epg guide agree with the UTC dates the first
    // test computes itself. A test that wants another zone must assign it before its first cli
    // call.
    QString zone = QStringLiteral("UTC");
};

TEST_F(CliEpg, RefreshNowAndGuideReadTheStoredGuide) {
    const PanelProcess panel({"--live", "20"});
    const CliResult refresh = cli({"epg", "refresh"}, panel.url());
    ASSERT_EQ(refresh.exitCode, 0) << refresh.err.toStdString();
    // The whole output must be one line and its newline, for example "480 programmes for 20
    // channels" followed by "\n".
    EXPECT_TRUE(QString::fromUtf8(refresh.out)
                    .contains(QRegularExpression("^\\d+ programmes for "
                                                 "\\d+ channels\\n$")))
        << refresh.out.toStdString();

    // Read after the refresh. The 5-second slack in the checks below absorbs the gap between this
    // clock reading and the CLI's own.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonArray channels = cli({"epg", "now", "--json"}, panel.url()).json().array();
    ASSERT_FALSE(channels.isEmpty());
    for (const QJsonValue& channel : channels) {
        // QJsonObject::keys() comes back sorted, so the expected lists are alphabetical, and an
        // exact match also rules out any extra field.
        EXPECT_EQ(channel.toObject().keys(), (QStringList{"channelID", "next", "now"}));
        const QJsonObject on = channel["now"].toObject();
        EXPECT_EQ(on.keys(), (QStringList{"start", "stop", "title"}));
        EXPECT_LE(on["start"].toInteger(), now + 5);
        EXPECT_GT(on["stop"].toInteger(), now - 5);
        // The next programme must begin exactly when the current one stops, so the stored guide
        // has no gap at that point.
        EXPECT_EQ(channel["next"]["start"].toInteger(), on["stop"].toInteger());
    }

    // Three days ahead: read anew from the store.
    const qint64 later = now + 3 * 86400;
    // --at takes an epoch second. Every channel must still have a programme covering that instant,
    // which requires the stored guide to reach at least three days ahead.
    const QJsonArray ahead =
        cli({"epg", "now", "--at", QString::number(later), "--json"}, panel.url()).json().array();
    ASSERT_EQ(ahead.size(), channels.size());
    for (const QJsonValue& channel : ahead) {
        EXPECT_LE(channel["now"]["start"].toInteger(), later);
        EXPECT_GT(channel["now"]["stop"].toInteger(), later);
    }

    // A channel's day, with the programmes its archive plays.
    const qint64 channelID = channels[0]["channelID"].toInteger();
    // Without --day the guide covers the current day in the run's TZ, here UTC.
    const QJsonArray today =
        cli({"epg", "guide", QString::number(channelID), "--json"}, panel.url()).json().array();
    ASSERT_FALSE(today.isEmpty());
    EXPECT_EQ(today[0].toObject().keys(),
              (QStringList{"description", "hasArchive", "start", "stop", "title"}));
    // Tomorrow's date as yyyy-MM-dd in UTC. It matches the CLI's day boundaries only because zone
    // is still UTC.
    const QString tomorrow =
        QDateTime::fromSecsSinceEpoch(now + 86400, Qt::UTC).date().toString(Qt::ISODate);
    const QJsonArray next =
        cli({"epg", "guide", QString::number(channelID), "--day", tomorrow, "--json"}, panel.url())
            .json()
            .array();
    ASSERT_FALSE(next.isEmpty());
    // Each of tomorrow's programmes must start on that UTC date, and none may offer an archive,
    // since none has aired yet.
    for (const QJsonValue& programme : next) {
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(programme["start"].toInteger(), Qt::UTC)
                      .date()
                      .toString(Qt::ISODate),
                  tomorrow);
        EXPECT_FALSE(programme["hasArchive"].toBool());
    }

    // A non-numeric channel, a day not given as an ISO date, and epg with no subcommand each end
    // with exit code 1.
    EXPECT_EQ(cli({"epg", "guide", "x"}, panel.url()).exitCode, 1);
    EXPECT_EQ(cli({"epg", "guide", "1002", "--day", "tomorrow"}, panel.url()).exitCode, 1);
    EXPECT_EQ(cli({"epg"}, panel.url()).exitCode, 1);
}

TEST_F(CliEpg, CatchupAddressesPlayAndOnlyForChannelsWithAnArchive) {
    // The panel's timezone decides how the catchup address spells the start time, which is why the
    // expectation below formats it in Europe/Paris.
    const PanelProcess panel({"--live", "20", "--timezone", "Europe/Paris"});
    // Noon where the client is, so that today's guide has programmes before the one on now.
    zone = QString::fromLatin1(test::middayZone().name);
    ASSERT_EQ(cli({"epg", "refresh"}, panel.url()).exitCode, 0);
    const QJsonArray streams =
        cli({"fetch", "get_live_streams", "--json"}, panel.url()).json().array();
    // Picks the first stream with an archive and a string epgChannelID, and the first stream
    // without an archive. Both are needed further down.
    std::optional<qint64> archived;
    std::optional<qint64> plain;
    for (const QJsonValue& stream : streams) {
        const bool hasArchive = stream["hasArchive"].toBool();
        if (hasArchive && !archived && stream["epgChannelID"].isString())
            archived = stream["id"].toInteger();
        if (!hasArchive && !plain)
            plain = stream["id"].toInteger();
    }
    ASSERT_TRUE(archived && plain);

    // The programme before the one on now, from the channel's guide.
    const QJsonArray today =
        cli({"epg", "guide", QString::number(*archived), "--json"}, panel.url()).json().array();
    // Keeps the last guide entry that has an archive, so past ends up as the latest archived
    // programme of the day.
    std::optional<QJsonObject> past;
    for (const QJsonValue& programme : today) {
        if (programme["hasArchive"].toBool())
            past = programme.toObject();
    }
    ASSERT_TRUE(past);
    const qint64 start = (*past)["start"].toInteger();
    // The length in whole minutes. For a programme from 1800 seconds before stop, (stop - start) /
    // 60 gives 30.
    const qint64 minutes = ((*past)["stop"].toInteger() - start) / 60;
    const QStringList arguments{"url", "catchup", QString::number(*archived),
                                QString::number(start), QString::number(minutes)};
    const CliResult address = cli(arguments, panel.url());
    ASSERT_EQ(address.exitCode, 0) << address.err.toStdString();
    const QString line = QString::fromUtf8(address.out).trimmed();
    // Expected shape: the panel address, then /timeshift/demo/demo/, the minutes, the start in
    // Paris time as yyyy-MM-dd:HH-mm, and the stream ID with .ts. For example, 30 minutes from
    // 14:00 on stream 1003 ends in "/30/<date>:14-00/1003.ts".
    EXPECT_EQ(line, panel.url().toString() +
                        QStringLiteral("/timeshift/demo/demo/%1/%2/%3.ts")
                            .arg(minutes)
                            .arg(QDateTime::fromSecsSinceEpoch(start, QTimeZone("Europe/Paris"))
                                     .toString("yyyy-MM-dd:HH-mm"))
                            .arg(*archived));
    // The panel must actually serve that address.
    EXPECT_EQ(statusOf(QUrl(line)), 200);

    // The same from a server given on the command line, with nothing stored.
    const CliResult adHoc =
        cli(QStringList{"--host", panel.url().toString()} + arguments, panel.url());
    EXPECT_EQ(QString::fromUtf8(adHoc.out).trimmed(), line);

    // A channel without an archive must fail with exit code 1, print nothing on stdout and give an
    // error mentioning the missing archive.
    const CliResult none = cli({"url", "catchup", QString::number(*plain), QString::number(start),
                                QString::number(minutes)},
                               panel.url());
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.lastError().contains("keeps no archive")) << none.lastError().toStdString();
    // A start that is not a number is rejected.
    EXPECT_EQ(cli({"url", "catchup", "1005", "soon", "30"}, panel.url()).exitCode, 1);
}

TEST_F(CliEpg, ARefreshNeedsAServerOfTheList) {
    const PanelProcess panel({"--live", "4"});
    // A server given only through --host is not in the stored list. Refresh rejects it with an
    // error starting with "not saved".
    const CliResult adHoc = cli({"--host", panel.url().toString(), "epg", "refresh"}, panel.url());
    EXPECT_EQ(adHoc.exitCode, 1);
    EXPECT_TRUE(adHoc.lastError().startsWith("not saved"));
}

} // namespace
} // namespace kavo
