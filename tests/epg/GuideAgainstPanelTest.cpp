// The programme guide against a real kavo-panel over loopback and a real database file: the
// XMLTV in every shape panels send it, damaged downloads, now and next, a channel's days and
// archive, and catch-up addresses that the panel plays.

#include "Catalogue.h"
#include "GuideTestSupport.h"
#include "LogCapture.h"
#include "PanelGuide.h"
#include "epg/ChannelSchedule.h"
#include "epg/NowNext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace kavo {
namespace {

using test::GuideAgainstPanel;
using test::PanelProcess;

// The guide channels of the panel's catalogue of `live` channels, lower-cased and sorted.
QStringList catalogueGuideChannels(int live) {
    const panel::Catalogue catalogue({live, 0, 0, test::seed}, {});
    const panel::PanelGuide guide(catalogue, QTimeZone::utc(), test::seed);
    QStringList channels;
    for (const std::string& channel : guide.channels())
        channels.append(QString::fromStdString(channel).toLower());
    channels.sort();
    return channels;
}

TEST_F(GuideAgainstPanel, XmltvPlainOrGzipOnLinesOrNotGivesTheSameGuide) {
    const PanelProcess panel(test::panelArguments({"--live", "12"}));
    ASSERT_TRUE(panel.isRunning());
    std::optional<Stored> first;
    for (const QString spec : {"lines=none", "gzip=header", "gzip=content",
                               "gzip=content,lines=none", "gzip=header,lines=none"}) {
        const auto guide = guideAt(test::withGuideSpec(panel.url(), spec));
        const GuideRefreshResult result = refresh(*guide);
        ASSERT_FALSE(result.error)
            << spec.toStdString() << ": " << result.error->description().toStdString();
        ASSERT_TRUE(result.programmes);
        const Stored now = stored();
        EXPECT_EQ(*result.programmes, now.programmes);
        EXPECT_EQ(now, first.value_or(now)) << spec.toStdString();
        first = now;
        // The old guide is gone once the new one is whole.
        EXPECT_EQ(now.guides, 1);
        EXPECT_TRUE(guide->hasGuide());
        EXPECT_TRUE(guide->refreshError().isEmpty());
    }
    // Programmes of channels no live stream names ("unknown.one", "unknown.two") are skipped.
    EXPECT_EQ(first->channels, catalogueGuideChannels(12));
}

TEST_F(GuideAgainstPanel, TitlesTimesAndOffsetsAreThoseThePanelMeant) {
    // Paris is an hour or two off UTC: the guide's times carry the offset.
    const PanelProcess panel(test::panelArguments({"--live", "12", "--timezone", "Europe/Paris"}));
    const auto guide = guideAt(panel.url());
    ASSERT_TRUE(refresh(*guide).programmes);
    const qint64 now = guide->now();
    ASSERT_FALSE(guide->guideChannels().isEmpty());
    for (const qint64 streamID : guide->guideChannels()) {
        const QString channel = *guide->channel(streamID)->epgChannelID;
        const NowAndNext found = guide->nowNext(streamID, now);
        const panel::GuideProgramme on = test::expectedAt(channel, now);
        ASSERT_TRUE(found.now) << streamID;
        EXPECT_EQ(found.now->start, on.start) << streamID;
        EXPECT_EQ(found.now->stop, on.stop) << streamID;
        // The Arabic title when the channel has one, whichever language it lists first.
        EXPECT_EQ(found.now->title, QString::fromStdString(on.shownTitle())) << streamID;
        ASSERT_TRUE(found.next) << streamID;
        EXPECT_EQ(found.next->start, on.stop) << streamID;
    }
}

TEST_F(GuideAgainstPanel, ADamagedOrRefusedDownloadLeavesTheGuideAsItWas) {
    const PanelProcess panel(test::panelArguments({"--live", "12"}));
    ASSERT_TRUE(refresh(*guideAt(panel.url())).programmes);
    const Stored before = stored();

    const struct {
        const char* spec;
        XtreamError::Kind kind;
    } cases[] = {
        {"gzip=content,body=truncated", XtreamError::Kind::decoding},
        {"gzip=header,body=truncated", XtreamError::Kind::decoding},
        {"body=truncated", XtreamError::Kind::decoding},
        {"body=malformed", XtreamError::Kind::decoding},
        {"lines=none,body=malformed", XtreamError::Kind::decoding},
        {"body=empty", XtreamError::Kind::decoding},
        {"status=404", XtreamError::Kind::badResponse},
        {"status=500", XtreamError::Kind::badResponse},
    };
    for (const auto& c : cases) {
        const auto guide = guideAt(test::withGuideSpec(panel.url(), c.spec));
        ASSERT_TRUE(guide->hasGuide()) << c.spec;
        QSignalSpy finished(guide.get(), &ProgrammeGuide::refreshFinished);
        const GuideRefreshResult result = refresh(*guide);
        ASSERT_TRUE(result.error) << c.spec;
        EXPECT_EQ(result.error->kind(), c.kind) << c.spec;
        EXPECT_FALSE(result.programmes) << c.spec;
        EXPECT_EQ(guide->refreshError(), result.error->description()) << c.spec;
        ASSERT_EQ(finished.size(), 1);
        EXPECT_FALSE(finished.front().front().toBool());
        // The previous guide, whole; nothing of the failed one is left.
        EXPECT_EQ(stored(), before) << c.spec;
        EXPECT_TRUE(guide->hasGuide()) << c.spec;
    }

    // Wrong credentials end before anything is asked of xmltv.php.
    ProgrammeGuide guide(database.pool());
    guide.setServer(test::serverID, XtreamAPI(AppConfig{panel.url(), "demo", "wrong"}));
    const GuideRefreshResult refused = refresh(guide);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind(), XtreamError::Kind::authFailed);
    EXPECT_EQ(stored(), before);
}

TEST_F(GuideAgainstPanel, NowNextFollowsTheGuideAndTheClock) {
    const PanelProcess panel(test::panelArguments({"--live", "12"}));
    qint64 offset = 0;
    const auto guide = guideAt(panel.url());
    guide->setClock([&offset] { return QDateTime::currentSecsSinceEpoch() + offset; });
    const qint64 streamID = 1002; // "levantseries.sa" in the catalogue of seed 1

    NowNext card;
    QSignalSpy nowChanged(&card, &NowNext::nowChanged);
    card.setGuide(guide.get());
    card.setChannelID(streamID);
    EXPECT_FALSE(card.hasNow()); // no guide yet

    ASSERT_TRUE(refresh(*guide).programmes);
    ASSERT_TRUE(card.hasNow());
    EXPECT_GE(nowChanged.size(), 1);
    const panel::GuideProgramme on =
        test::expectedAt(*guide->channel(streamID)->epgChannelID, guide->now());
    EXPECT_EQ(card.nowTitle(), QString::fromStdString(on.shownTitle()));
    EXPECT_EQ(card.nowStart().toSecsSinceEpoch(), on.start);
    EXPECT_EQ(card.nextStart().toSecsSinceEpoch(), on.stop);
    EXPECT_GE(card.progress(), 0.0);
    EXPECT_LT(card.progress(), 1.0);

    // Time passes into the next programme: the card moves on at the next tick.
    const QString next = card.nextTitle();
    offset = on.stop - QDateTime::currentSecsSinceEpoch() + 1;
    nowChanged.clear();
    ASSERT_TRUE(nowChanged.wait(test::patience));
    EXPECT_EQ(card.nowTitle(), next);
    EXPECT_EQ(card.nowStart().toSecsSinceEpoch(), on.stop);

    // A channel without guide shows nothing; no channel, nothing either.
    card.setChannelID(1001);
    EXPECT_FALSE(card.hasNow());
    EXPECT_FALSE(card.hasNext());
    EXPECT_EQ(card.progress(), 0.0);
}

TEST_F(GuideAgainstPanel, AChannelsDaysMarkTheProgrammeOnAndWhatItsArchivePlays) {
    const PanelProcess panel(test::panelArguments({"--live", "20"}));
    const auto guide = guideAt(panel.url());
    ASSERT_TRUE(refresh(*guide).programmes);
    const auto archived = channelWhere(*guide, [&](const GuideChannel& c) {
        return c.keepsArchive() && c.epgChannelID && guide->guideChannels().contains(c.streamID);
    });
    ASSERT_TRUE(archived);

    ChannelSchedule schedule;
    QAbstractItemModelTester tester(schedule.programmes(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    schedule.setGuide(guide.get());
    schedule.setChannelID(archived->streamID);
    ASSERT_TRUE(test::waitUntilLoaded(schedule));
    EXPECT_TRUE(schedule.error().isEmpty());
    EXPECT_TRUE(schedule.hasArchive());

    const qint64 now = guide->now();
    const QDate today = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date();
    EXPECT_EQ(schedule.day(), today);
    // From the archive's first day (or yesterday) to a week ahead.
    const QList<QDate> days = schedule.dayList();
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(days.first(), today.addDays(-std::max<qint64>(archived->archiveDays, 1)));
    EXPECT_EQ(days.last(), today.addDays(7));

    const ProgrammeListModel& model = *schedule.programmes();
    ASSERT_GT(model.count(), 0);
    ASSERT_GE(schedule.currentIndex(), 0);
    const auto flag = [&](int row, ProgrammeListModel::Role role) {
        return model.data(model.index(row), role).toBool();
    };
    EXPECT_TRUE(flag(schedule.currentIndex(), ProgrammeListModel::IsNowRole));
    EXPECT_FALSE(flag(schedule.currentIndex(), ProgrammeListModel::HasArchiveRole));
    for (int row = 0; row < model.count(); ++row) {
        const Programme& p = model.programmes()[row];
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(p.start, Qt::UTC).date(), today);
        EXPECT_EQ(flag(row, ProgrammeListModel::HasArchiveRole), p.stop <= now) << row;
        EXPECT_EQ(schedule.catchupURL(row).isEmpty(), p.stop > now) << row;
        EXPECT_TRUE(p.description.has_value());
    }
    // A past programme plays from the archive; the address of one to come is empty.
    if (schedule.currentIndex() > 0) {
        EXPECT_EQ(test::statusOf(schedule.catchupURL(schedule.currentIndex() - 1)), 200);
    }

    // The archive's first day: its programmes that started too early are not playable.
    QSignalSpy dayChanged(&schedule, &ChannelSchedule::dayChanged);
    schedule.setDay(days.first());
    EXPECT_EQ(dayChanged.size(), 1);
    ASSERT_GT(model.count(), 0);
    EXPECT_FALSE(flag(0, ProgrammeListModel::HasArchiveRole));
    EXPECT_EQ(schedule.currentIndex(), -1);
    const int lastRow = model.count() - 1;
    EXPECT_EQ(flag(lastRow, ProgrammeListModel::HasArchiveRole),
              model.programmes()[lastRow].start >= now - archived->archiveDays * 86400);

    // A channel without archive lists its programmes and plays none of them.
    const auto plain = channelWhere(*guide, [&](const GuideChannel& c) {
        return !c.keepsArchive() && guide->guideChannels().contains(c.streamID);
    });
    ASSERT_TRUE(plain);
    schedule.setDay({});
    schedule.setChannelID(plain->streamID);
    ASSERT_TRUE(test::waitUntilLoaded(schedule));
    EXPECT_FALSE(schedule.hasArchive());
    ASSERT_GT(model.count(), 0);
    for (int row = 0; row < model.count(); ++row) {
        EXPECT_FALSE(flag(row, ProgrammeListModel::HasArchiveRole));
        EXPECT_TRUE(schedule.catchupURL(row).isEmpty());
    }
}

} // namespace
} // namespace kavo
