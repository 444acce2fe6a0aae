// Catch-up starts and guide rows written in the panel's own time zone.

#include "epg/PanelTime.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

// Looks the zone up by its IANA id.
QTimeZone zone(const char* name) {
    return QTimeZone(QByteArray(name));
}

// The start is written as local date, then hours and minutes, in the zone given. Both instants in
// Paris's repeated hour produce the same text.
TEST(PanelTime, CatchupStartsAreWrittenInThePanelsZone) {
    const struct {
        const char* zone;
        qint64 utc;
        const char* text;
    } cases[] = {
        {"UTC", 1704067200, "2024-01-01:00-00"},
        {"Asia/Riyadh", 1704067200, "2024-01-01:03-00"},
        {"Asia/Riyadh", 1711848600, "2024-03-31:04-30"}, // Riyadh keeps no daylight saving
        // Paris on 31 March 2024: 01:59 CET is followed by 03:00 CEST at 01:00 UTC.
        {"Europe/Paris", 1711845000, "2024-03-31:01-30"}, // 00:30 UTC, winter time
        {"Europe/Paris", 1711848600, "2024-03-31:03-30"}, // 01:30 UTC, summer time
        // On 27 October 2024 02:00-03:00 comes twice: 00:30 UTC (CEST) and 01:30 UTC (CET).
        {"Europe/Paris", 1729989000, "2024-10-27:02-30"},
        {"Europe/Paris", 1729992600, "2024-10-27:02-30"},
        {"Europe/Paris", 1729996200, "2024-10-27:03-30"},
    };
    // The zone and instant are streamed so a failing case identifies itself.
    for (const auto& c : cases)
        EXPECT_EQ(catchupStartText(c.utc, zone(c.zone)), c.text) << c.zone << " " << c.utc;
}

// The trimmed name is used when it is a known zone. Otherwise the panel's local text is set
// against its timestamp and the difference rounded to 15 minutes: 03:00:00 against a timestamp 7 s
// before 00:00 UTC rounds to exactly three hours. A missing or unreadable clock falls back to UTC,
// and so does an offset of 27 hours, which no zone has.
TEST(PanelTime, TheZoneIsTheOneNamedElseTheClocksOffsetElseUtc) {
    const struct {
        const char* label;
        PanelClock clock;
        QByteArray zoneID; // for a named zone
        int offset;        // otherwise, at 2024-01-01
    } cases[] = {
        {"named", {"Europe/Paris", "2024-01-01 01:00:00", 1704067200, {}}, "Europe/Paris", 3600},
        {"named, with spaces",
         {" Asia/Riyadh ", std::nullopt, std::nullopt, {}},
         "Asia/Riyadh",
         10800},
        {"unknown name: the clock's offset",
         {"Mars/Olympus_Mons", "2024-01-01 05:45:00", 1704067200, {}},
         {},
         5 * 3600 + 45 * 60},
        {"no name, a clock a few seconds off, rounded to 15 minutes",
         {std::nullopt, "2024-01-01 03:00:00", 1704067193, {}},
         {},
         3 * 3600},
        {"west of UTC", {std::nullopt, "2023-12-31 19:00:00", 1704067200, {}}, {}, -5 * 3600},
        {"no clock at all", {}, {}, 0},
        {"a clock that is no time", {std::nullopt, "yesterday", 1704067200, {}}, {}, 0},
        {"an offset no zone has", {std::nullopt, "2024-01-02 03:00:00", 1704067200, {}}, {}, 0},
    };
    for (const auto& c : cases) {
        const QTimeZone found = panelZone(c.clock);
        ASSERT_TRUE(found.isValid()) << c.label;
        // Only the named cases check the id; the rest check the offset alone.
        if (!c.zoneID.isEmpty()) {
            EXPECT_EQ(found.id(), c.zoneID) << c.label;
        }
        // The offset is checked at one fixed instant because a named zone's offset changes with
        // daylight saving; Paris in January is an hour ahead.
        EXPECT_EQ(found.offsetFromUtc(QDateTime::fromSecsSinceEpoch(1704067200, Qt::UTC)), c.offset)
            << c.label;
    }
}

TEST(PanelTime, PanelLocalTextsAreReadInThePanelsZone) {
    const QTimeZone paris = zone("Europe/Paris");
    // These are the two Paris instants on either side of the spring change used in the catch-up
    // cases above.
    EXPECT_EQ(secondsFromPanelText(u"2024-03-31 01:30:00", paris), 1711845000);
    EXPECT_EQ(secondsFromPanelText(u"2024-03-31 03:30:00", paris), 1711848600);
    EXPECT_EQ(secondsFromPanelText(u"2024-01-01 03:00", zone("Asia/Riyadh")), 1704067200);
    EXPECT_EQ(secondsFromPanelText(u"2024-01-01T00:00:00", QTimeZone::utc()), 1704067200);
    // Skipped when the clocks went forward.
    EXPECT_EQ(secondsFromPanelText(u"2024-03-31 02:30:00", paris), std::nullopt);
    // Refused: empty text, month 13, a date with no time, another layout, hour 25, and a trailing
    // offset.
    for (const char16_t* bad : {u"", u"2024-13-01 00:00:00", u"2024-01-01", u"01/01/2024 10:00",
                                u"2024-01-01 25:00:00", u"2024-01-01 10:00:00 +0100"})
        EXPECT_EQ(secondsFromPanelText(bad, paris), std::nullopt)
            << QString::fromUtf16(bad).toStdString();
}

} // namespace
} // namespace kavo
