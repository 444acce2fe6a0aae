// The answers the programme guide reads: real panels' samples and the shapes panels vary in.

#include "Fixtures.h"
#include "QtPrinters.h"
#include "model/GuideDecoding.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

QByteArray sample(const char* name) {
    return test::fixture(QStringLiteral("xtream/") + QLatin1String(name));
}

TEST(GuideChannels, ReadTheGuideAndArchiveFieldsLeniently) {
    const auto real = decodeGuideChannels(sample("live_streams.json"));
    ASSERT_TRUE(real);
    ASSERT_EQ(real->size(), 8);
    EXPECT_EQ(real->at(0), (GuideChannel{303879, "skysportsnews.uk", false, 0}));
    // tv_archive 1 with the duration as text.
    EXPECT_EQ(real->at(1), (GuideChannel{303874, "skysportsf1.uk", true, 6}));
    EXPECT_TRUE(real->at(1).keepsArchive());
    EXPECT_EQ(real->at(2).epgChannelID, std::nullopt); // null

    const auto odd = decodeGuideChannels(R"([
        {"stream_id":"7","epg_channel_id":"a.ae","tv_archive":"1","tv_archive_duration":3.0},
        {"stream_id":8,"tv_archive":1,"tv_archive_duration":"soon"},
        {"stream_id":9,"epg_channel_id":"","tv_archive":1,"tv_archive_duration":-2},
        {"stream_id":10,"tv_archive":0,"tv_archive_duration":"5"}])");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->at(0), (GuideChannel{7, "a.ae", true, 3}));
    // An archive flag without a readable length, or without the flag, keeps nothing.
    EXPECT_FALSE(odd->at(1).keepsArchive());
    EXPECT_EQ(odd->at(2), (GuideChannel{9, std::nullopt, true, 0}));
    EXPECT_FALSE(odd->at(3).keepsArchive());

    EXPECT_FALSE(decodeGuideChannels(R"([{"stream_id":1}, 2])"));
    EXPECT_FALSE(decodeGuideChannels(R"({"user_info":{"auth":0}})"));
}

TEST(PanelClockAnswer, ReadsTheZoneTheTimesAndTheFormats) {
    const auto london = decodePanelClock(sample("login.json"));
    ASSERT_TRUE(london);
    EXPECT_EQ(*london, (PanelClock{"Europe/London", "2018-08-25 21:47:00", 1535230020,
                                   {"m3u8", "ts", "rtmp"}}));

    // Integer fields, the zone after the times.
    const auto xcvm = decodePanelClock(sample("login_xcvm_int_fields.json"));
    ASSERT_TRUE(xcvm);
    EXPECT_EQ(xcvm->timeZone, "Europe/London");
    EXPECT_EQ(xcvm->timestampNow, 1757442189);

    const auto bare = decodePanelClock(R"({"user_info":{"auth":1}})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(*bare, PanelClock());
    const auto textClock = decodePanelClock(
        R"({"server_info":{"timestamp_now":"1700000000","time_now":"2023-11-14 22:13:20"}})");
    ASSERT_TRUE(textClock);
    EXPECT_EQ(textClock->timestampNow, 1700000000);
    EXPECT_EQ(textClock->timeZone, std::nullopt);
    EXPECT_FALSE(decodePanelClock("[]"));
}

TEST(Listings, ReadTheRealSampleWithItsBase64Texts) {
    const auto rows = decodeListings(sample("epg_simple_data_table.json"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    const ListingRow& row = rows->front();
    EXPECT_EQ(row.title, "BBC News and Weather");
    EXPECT_EQ(row.description,
              "The latest national and international news from the BBC. [S] [HD.");
    EXPECT_EQ(row.lang, "en");
    EXPECT_EQ(row.startText, "2026-01-11 23:00:00");
    EXPECT_EQ(row.endText, "2026-01-11 23:25:00");
    EXPECT_EQ(row.startTimestamp, 1768172400);
    EXPECT_EQ(row.stopTimestamp, 1768173900);
    EXPECT_EQ(row.hasArchive, true);
    EXPECT_FALSE(row.nowPlaying);
}

TEST(Listings, TakeTheShapesPanelsSend) {
    // Plain titles, "stop" for "end", numbers for the times, and the list as an object.
    const auto object = decodeListings(R"({"epg_listings":{
        "0":{"title":"الأخبار","start":"2024-01-01 10:00:00","stop":"2024-01-01 11:00:00",
             "start_timestamp":1704092400,"stop_timestamp":1704096000},
        "1":{"title":"News","description":"","end_timestamp":"1704099600"}}})");
    ASSERT_TRUE(object);
    ASSERT_EQ(object->size(), 2);
    EXPECT_EQ(object->at(0).title, "الأخبار");
    EXPECT_EQ(object->at(0).endText, "2024-01-01 11:00:00");
    EXPECT_EQ(object->at(0).stopTimestamp, 1704096000);
    EXPECT_EQ(object->at(0).hasArchive, std::nullopt);
    EXPECT_EQ(object->at(1).title, "News");
    EXPECT_EQ(object->at(1).description, std::nullopt);
    EXPECT_EQ(object->at(1).stopTimestamp, 1704099600);

    for (const char* empty : {"[]", R"({"epg_listings":[]})", R"({"epg_listings":{}})",
                              R"({"epg_listings":null})", R"({})"}) {
        const auto rows = decodeListings(empty);
        ASSERT_TRUE(rows) << empty;
        EXPECT_TRUE(rows->isEmpty()) << empty;
    }
    EXPECT_FALSE(decodeListings(R"({"epg_listings":[1]})"));
    EXPECT_FALSE(decodeListings(R"({"epg_listings":"none"})"));
    EXPECT_FALSE(decodeListings("<html>"));
}

TEST(Listings, TextsAreBase64OnlyWhenTheyDecodeToReadableText) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"2KfZhNij2K7YqNin2LE=", "الأخبار"},
        {"QkJDIE5ld3M=", "BBC News"},
        {"News", "News"},         // valid Base64, but its bytes are not UTF-8
        {"AAAA", "AAAA"},         // decodes to control characters
        {"Sport HD", "Sport HD"}, // not Base64 at all
        {"QkJD", "BBC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeListingText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown))
            << c.text;
}

} // namespace
} // namespace kavo
