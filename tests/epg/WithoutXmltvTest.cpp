// Panels without XMLTV: the short guide for the channels on screen, in each shape panels send
// it, and a channel's own schedule from the panel's table, with its archive.

#include "GuideTestSupport.h"
#include "MiddayZone.h"
#include "epg/NowNext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace kavo {
namespace {

using test::GuideAgainstPanel;
using test::PanelProcess;

// Streams of the catalogue of seed 1 with a guide channel: Arabic only, English first with
// both, English only, and both languages with Arabic first.
const QList<qint64> cards{1002, 1004, 1005, 1006};

TEST_F(GuideAgainstPanel, ChannelsOnScreenShowTheShortGuideInEveryShape) {
    // Paris, so that times read from the panel's texts depend on its zone.
    const PanelProcess panel(test::panelArguments({"--live", "12", "--timezone", "Europe/Paris"}));
    for (const QString spec : {"status=404", "status=404,epg=raw", "status=404,epg=stop",
                               "status=404,epg=object", "status=404,epg=notimestamps",
                               "body=empty,epg=raw,epg=stop,epg=object,epg=notimestamps"}) {
        const auto guide = guideAt(test::withGuideSpec(panel.url(), spec));
        ASSERT_TRUE(refresh(*guide).error) << spec.toStdString(); // no XMLTV
        ASSERT_FALSE(guide->hasGuide());
        // The short guide needs the guide channel ids the refresh stored.
        std::vector<std::unique_ptr<NowNext>> shown;
        for (const qint64 id : cards) {
            shown.push_back(std::make_unique<NowNext>());
            shown.back()->setGuide(guide.get());
            shown.back()->setChannelID(id);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(shown.begin(), shown.end(),
                                   [](const auto& card) { return card->hasNow(); });
            },
            test::patience))
            << spec.toStdString();
        const qint64 now = guide->now();
        for (const auto& card : shown) {
            const QString channel = *guide->channel(card->channelID())->epgChannelID;
            const panel::GuideProgramme on = test::expectedAt(channel, now);
            EXPECT_EQ(card->nowTitle(), QString::fromStdString(on.shownTitle()))
                << spec.toStdString() << " " << card->channelID();
            EXPECT_EQ(card->nowStart().toSecsSinceEpoch(), on.start) << spec.toStdString();
            EXPECT_EQ(card->nowStop().toSecsSinceEpoch(), on.stop) << spec.toStdString();
            EXPECT_TRUE(card->hasNext()) << spec.toStdString();
        }
    }
}

TEST_F(GuideAgainstPanel, WithoutXmltvAChannelsScheduleComesFromThePanelsTable) {
    const PanelProcess panel(test::panelArguments({"--live", "20", "--timezone", "Asia/Riyadh"}));
    const auto guide = guideAt(test::withGuideSpec(panel.url(), "status=404"));
    // Days counted where it is noon, so that today has programmes before the one on now.
    guide->setDisplayZone(test::middayZone().zone);
    ASSERT_TRUE(refresh(*guide).error);
    const auto archived = channelWhere(
        *guide, [](const GuideChannel& c) { return c.keepsArchive() && c.epgChannelID; });
    ASSERT_TRUE(archived);

    ChannelSchedule schedule;
    QAbstractItemModelTester tester(schedule.programmes(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    schedule.setGuide(guide.get());
    schedule.setChannelID(archived->streamID);
    ASSERT_TRUE(test::waitUntilLoaded(schedule));
    ASSERT_TRUE(schedule.error().isEmpty()) << schedule.error().toStdString();
    const ProgrammeListModel& model = *schedule.programmes();
    ASSERT_GT(model.count(), 0);
    ASSERT_GE(schedule.currentIndex(), 0);

    const qint64 now = guide->now();
    const Programme& on = model.programmes()[schedule.currentIndex()];
    const panel::GuideProgramme expected = test::expectedAt(*archived->epgChannelID, now);
    EXPECT_EQ(on.title, QString::fromStdString(expected.shownTitle()));
    EXPECT_EQ(on.start, expected.start);
    EXPECT_EQ(on.description, QString::fromStdString(expected.shownDescription()));
    // The rows the panel marks as archived play; the one on now does not.
    ASSERT_GT(schedule.currentIndex(), 0);
    const int past = schedule.currentIndex() - 1;
    EXPECT_TRUE(model.data(model.index(past), ProgrammeListModel::HasArchiveRole).toBool());
    EXPECT_EQ(test::statusOf(schedule.catchupURL(past)), 200);
    EXPECT_TRUE(schedule.catchupURL(schedule.currentIndex()).isEmpty());

    // A panel that cannot be reached: the error, and no rows.
    const auto unreachable = guideAt(QUrl(QStringLiteral("http://127.0.0.1:9")));
    schedule.setGuide(unreachable.get());
    ASSERT_TRUE(test::waitUntilLoaded(schedule));
    EXPECT_FALSE(schedule.error().isEmpty());
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(schedule.currentIndex(), -1);
}

} // namespace
} // namespace kavo
