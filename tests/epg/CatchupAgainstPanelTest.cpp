// Catch-up addresses written in the panel's own zone, and played by the panel: in UTC,
// Riyadh, Paris on both sides of its daylight-saving changes, and in the zone derived from
// the panel's clock alone. The panel plays a start only where one of its programmes starts.

#include "GuideTestSupport.h"

namespace kavo {
namespace {

using test::GuideAgainstPanel;
using test::PanelProcess;

constexpr qint64 hour = 3600;
constexpr qint64 parisSpring = 1774746000; // 2026-03-29 01:00 UTC: 02:00 CET becomes 03:00 CEST
constexpr qint64 parisAutumn = 1792890000; // 2026-10-25 01:00 UTC: 03:00 CEST becomes 02:00 CET

struct ZoneCase {
    const char* label;
    const char* zone;
    const char* guideSpec;     // how the login tells the zone
    std::optional<qint64> now; // the panel's and the guide's time; the real time when absent
    // Two spans of programme starts, relative to `now`, and the panel's UTC offset in each.
    qint64 firstFrom, firstTo;
    int firstOffset;
    qint64 secondFrom, secondTo;
    int secondOffset;
};

const ZoneCase zoneCases[] = {
    {"UTC", "UTC", "", std::nullopt, -8 * hour, -6 * hour, 0, -4 * hour, -2 * hour, 0},
    {"Riyadh", "Asia/Riyadh", "", std::nullopt, -8 * hour, -6 * hour, 3 * hour, -4 * hour,
     -2 * hour, 3 * hour},
    // Local 00:00-02:00 CET, then 03:00-05:00 CEST.
    {"Paris, spring change", "Europe/Paris", "", parisSpring + 5 * hour, -7 * hour, -5 * hour, hour,
     -4 * hour, -2 * hour, 2 * hour},
    // Local 00:00-02:00 CEST, then 03:00-05:00 CET (02:00-03:00 comes twice and is avoided).
    {"Paris, autumn change", "Europe/Paris", "", parisAutumn + 5 * hour, -8 * hour, -6 * hour,
     2 * hour, -4 * hour, -2 * hour, hour},
    // No zone name: the offset comes from time_now against timestamp_now.
    {"clock only", "Asia/Kathmandu", "clock=notz", std::nullopt, -8 * hour, -6 * hour,
     5 * hour + 45 * 60, -4 * hour, -2 * hour, 5 * hour + 45 * 60},
    {"unknown zone name", "Asia/Kathmandu", "clock=badtz", std::nullopt, -8 * hour, -6 * hour,
     5 * hour + 45 * 60, -4 * hour, -2 * hour, 5 * hour + 45 * 60},
};

void PrintTo(const ZoneCase& c, std::ostream* out) {
    *out << c.label;
}

class CatchupInZone : public GuideAgainstPanel, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(CatchupInZone, AddressesAreWrittenInThePanelsZoneAndPlay) {
    const ZoneCase& c = GetParam();
    QStringList arguments{"--live", "20", "--timezone", c.zone};
    qint64 offset = 0;
    if (c.now) {
        offset = *c.now - QDateTime::currentSecsSinceEpoch();
        arguments << "--now" << QString::number(*c.now);
    }
    const PanelProcess panel(test::panelArguments(arguments));
    const auto guide = guideAt(test::withGuideSpec(panel.url(), c.guideSpec), offset);
    ASSERT_TRUE(refresh(*guide).programmes) << c.label;
    const qint64 now = guide->now();
    const auto channel = channelWhere(*guide, [&](const GuideChannel& ch) {
        return ch.keepsArchive() && guide->guideChannels().contains(ch.streamID);
    });
    ASSERT_TRUE(channel);
    const auto programmes = QCoro::waitFor(guide->channelProgrammes(channel->streamID));
    ASSERT_TRUE(programmes);

    for (const auto& [from, to, zoneOffset] :
         {std::tuple{c.firstFrom, c.firstTo, c.firstOffset},
          std::tuple{c.secondFrom, c.secondTo, c.secondOffset}}) {
        const auto found =
            std::find_if(programmes->begin(), programmes->end(), [&](const Programme& p) {
                return p.start >= now + from && p.start < now + to;
            });
        ASSERT_NE(found, programmes->end()) << c.label;
        const QUrl address = guide->catchupURL(channel->streamID, *found);
        ASSERT_FALSE(address.isEmpty()) << c.label;
        const QString local = QDateTime::fromSecsSinceEpoch(found->start + zoneOffset, Qt::UTC)
                                  .toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
        const QString minutes = QString::number((found->stop - found->start) / 60);
        EXPECT_TRUE(address.path().endsWith(QStringLiteral("/timeshift/demo/demo/%1/%2/%3.ts")
                                                .arg(minutes, local)
                                                .arg(channel->streamID)))
            << c.label << ": " << address.toString().toStdString();
        EXPECT_EQ(test::statusOf(address), 200)
            << c.label << ": " << address.toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, CatchupInZone, ::testing::ValuesIn(zoneCases));

TEST_F(GuideAgainstPanel, AddressesForAnyStartComeOnlyFromAChannelsArchive) {
    const PanelProcess panel(test::panelArguments({"--live", "20"}));
    // Nothing stored: the guide asks the panel for its clock and channels first. Its ticker
    // stays quiet so that no whole-guide download races the count of guides below.
    const auto guide = guideAt(panel.url(), 0, 60'000);
    const auto ask = [&](qint64 streamID, qint64 start, qint64 minutes) {
        return QCoro::waitFor(guide->catchupURL(streamID, start, minutes));
    };
    const auto probe = ask(1001, 0, 1); // reads the channels
    const auto archived =
        channelWhere(*guide, [](const GuideChannel& c) { return c.keepsArchive(); });
    const auto plain =
        channelWhere(*guide, [](const GuideChannel& c) { return !c.keepsArchive(); });
    ASSERT_TRUE(archived && plain);

    const qint64 now = guide->now();
    const qint64 start = now - now % hour - 2 * hour; // on the hour, inside any archive
    const auto address = ask(archived->streamID, start, 45);
    ASSERT_TRUE(address) << address.error().toStdString();
    EXPECT_TRUE(address->path().startsWith(QStringLiteral("/timeshift/demo/demo/45/")));
    EXPECT_EQ(address->scheme(), QStringLiteral("http"));

    EXPECT_FALSE(ask(plain->streamID, start, 45)); // no archive, no catch-up
    EXPECT_FALSE(ask(archived->streamID, now - archived->archiveDays * 86400 - 60, 45));
    EXPECT_FALSE(ask(archived->streamID, now + hour, 45)); // not yet
    EXPECT_FALSE(ask(archived->streamID, start, 0));
    EXPECT_FALSE(ask(99, start, 45)); // no such channel
    // What the guide read is stored for the next time.
    EXPECT_EQ(stored().guides, 0);
    ProgrammeGuide again(database.pool());
    again.setServer(test::serverID,
                    XtreamAPI(AppConfig{QUrl("http://127.0.0.1:9"), "demo", "demo"}));
    QCoro::waitFor(again.whenLoaded());
    EXPECT_EQ(again.channel(archived->streamID), archived);
    EXPECT_EQ(again.panelZone().id(), QByteArray("Asia/Riyadh"));
}

} // namespace
} // namespace kavo
