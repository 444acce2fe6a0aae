// The guide's decisions, as plain functions: what an archive can play, now and next, rows of
// the short guide, how often the panel is asked, and the times of day the screens show.

#include "QtPrinters.h"
#include "TestDatabase.h"
#include "epg/Listings.h"
#include "epg/NowNextWindow.h"
#include "epg/ProgrammeGuide.h"
#include "epg/RequestPacer.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

// A fixed instant for every case, so no result depends on the wall clock. The Listings cases rely
// on it being midnight UTC of the day their texts name, since 04:00 in Riyadh is expected at now +
// 3600.
constexpr qint64 now = 1'704'067'200;
// Seconds in a day; archive windows are whole multiples of it.
constexpr qint64 day = 24 * 60 * 60;

// Only times and title are given; the last two fields are left empty, so the cases about the
// panel's archive flag spell out the whole Programme instead.
Programme programme(qint64 start, qint64 stop, const char* title = "P") {
    return {start, stop, QString::fromUtf8(title), {}, {}};
}

// Each row pairs a channel's archive settings with a programme and the expected answer at `now`.
// The edge rows pin the rules: a programme ending exactly at `now` counts as ended, and one
// starting exactly archiveDays days back is inside while a second earlier is not. An archive of
// zero days plays nothing, and a panel flag of false refuses a programme its times would allow.
TEST(Archive, PlaysEndedProgrammesThatStartedInsideTheChannelsArchive) {
    const struct {
        const char* label;
        bool hasArchive;
        qint64 archiveDays;
        Programme programme;
        bool playable;
    } cases[] = {
        {"ended an hour ago", true, 3, programme(now - 7200, now - 3600), true},
        {"ends now", true, 3, programme(now - 3600, now), true},
        {"on now", true, 3, programme(now - 600, now + 600), false},
        {"to come", true, 3, programme(now + 600, now + 1200), false},
        {"started at the archive's edge", true, 3, programme(now - 3 * day, now - 3 * day + 60),
         true},
        {"started before it", true, 3, programme(now - 3 * day - 1, now - 3 * day + 60), false},
        {"a channel without archive", false, 3, programme(now - 7200, now - 3600), false},
        {"an archive of no days", true, 0, programme(now - 7200, now - 3600), false},
        {"the panel says yes", true, 3, {now - 7200, now - 3600, "P", {}, true}, true},
        {"the panel says no", true, 3, {now - 7200, now - 3600, "P", {}, false}, false},
    };
    // Only the archive fields vary between cases; the label is streamed so a failing row names
    // itself.
    for (const auto& c : cases) {
        const GuideChannel channel{1, QStringLiteral("a"), c.hasArchive, c.archiveDays};
        EXPECT_EQ(isPlayableFromArchive(channel, c.programme, now), c.playable) << c.label;
    }

    // Lengths are rounded up to whole minutes: 3600 s gives 60, 3601 s gives 61, and 10 s still
    // gives 1.
    EXPECT_EQ(catchupMinutes(programme(0, 3600)), 60);
    EXPECT_EQ(catchupMinutes(programme(0, 3601)), 61);
    EXPECT_EQ(catchupMinutes(programme(0, 10)), 1);
    // "ts" wins whenever it is offered, even when it is not first. A lone other extension comes
    // back lower-cased ("M3U8" gives "m3u8"), and an empty list falls back to "ts".
    EXPECT_EQ(catchupExtension({"m3u8", "ts", "rtmp"}), "ts");
    EXPECT_EQ(catchupExtension({"ts"}), "ts");
    EXPECT_EQ(catchupExtension({"M3U8"}), "m3u8");
    EXPECT_EQ(catchupExtension({}), "ts");
}

TEST(NowNextWindow, FindsTheProgrammeOnAndTheOneAfter) {
    QHash<QString, QList<Programme>> byChannel;
    byChannel["a"] = {programme(now - 600, now + 600, "one"),
                      programme(now + 600, now + 1200, "two"),
                      // a gap between two and three
                      programme(now + 1800, now + 2400, "three")};
    byChannel["b"] = {programme(now + 60, now + 120, "later")};
    // The window spans [now, now + 3600): covers is true at its start and false at its end.
    const NowNextWindow window(byChannel, now, now + 3600);
    EXPECT_TRUE(window.covers(now));
    EXPECT_FALSE(window.covers(now + 3600));

    // Turns a lookup into the titles of the current and next programmes, with an empty string for
    // either when it is absent.
    const auto titles = [&](const QString& channel, qint64 at) {
        const NowAndNext found = window.at(channel, at);
        return std::pair(found.now ? found.now->title : QString(),
                         found.next ? found.next->title : QString());
    };
    EXPECT_EQ(titles("a", now), std::pair(QString("one"), QString("two")));
    EXPECT_EQ(titles("a", now + 600), std::pair(QString("two"), QString("three")));
    // now + 1500 falls in the gap after "two" ends (now + 1200) and before "three" starts (now +
    // 1800), so nothing is on but "three" is next.
    EXPECT_EQ(titles("a", now + 1500), std::pair(QString(), QString("three")));
    // At now + 2400 "three" has just stopped, since a stop time is not part of the programme, and
    // nothing follows it.
    EXPECT_EQ(titles("a", now + 2400), std::pair(QString(), QString()));
    // "b"'s only programme starts a minute after `now`, so it is next with nothing on.
    EXPECT_EQ(titles("b", now), std::pair(QString(), QString("later")));
    EXPECT_EQ(titles("none", now), std::pair(QString(), QString()));
    // An unknown channel has slot -1. Looking up by slot gives the same programme as looking up by
    // name.
    EXPECT_EQ(window.slotOf("none"), -1);
    EXPECT_EQ(window.at(window.slotOf("a"), now).now, programme(now - 600, now + 600, "one"));
}

// Passes each optional field through unchanged. Description and archive flag keep their defaults
// unless a test sets them afterwards.
ListingRow row(const char* title, std::optional<QString> lang, std::optional<QString> startText,
               std::optional<QString> endText, std::optional<qint64> start,
               std::optional<qint64> stop) {
    ListingRow r;
    r.title = QString::fromUtf8(title);
    r.lang = std::move(lang);
    r.startText = std::move(startText);
    r.endText = std::move(endText);
    r.startTimestamp = start;
    r.stopTimestamp = stop;
    return r;
}

// Epoch fields are used when both are present and non-zero; otherwise the texts are read in the
// zone given. Rows with no end, with a stop before their start, or with texts that do not parse
// are dropped.
TEST(Listings, TimesComeFromTheEpochFieldsElseFromTheTextsInThePanelsZone) {
    const QTimeZone riyadh(QByteArray("Asia/Riyadh"));
    const QList<ListingRow> rows{
        row("Epoch", "ar", "2024-01-01 09:00:00", "2024-01-01 10:00:00", now, now + 3600),
        row("Text", "ar", "2024-01-01 04:00:00", "2024-01-01 05:00:00", {}, {}),
        row("Zero epoch", {}, "2024-01-01 05:00:00", "2024-01-01 06:00:00", 0, 0),
        row("No end", {}, "2024-01-01 06:00:00", {}, {}, {}),
        row("Backwards", {}, {}, {}, now + 9000, now + 8000),
        row("Unreadable", {}, "soon", "later", {}, {}),
    };
    // Three of the six rows survive: "Epoch", "Text" and "Zero epoch".
    const QList<Programme> programmes = programmesFromListings(rows, riyadh);
    ASSERT_EQ(programmes.size(), 3);
    EXPECT_EQ(programmes[0].title, "Epoch"); // the texts disagree; the epoch fields win
    EXPECT_EQ(programmes[0].start, now);
    EXPECT_EQ(programmes[1].title, "Text");
    EXPECT_EQ(programmes[1].start, now + 3600); // 04:00 in Riyadh is 01:00 UTC
    // Zero epochs count as absent, so "Zero epoch" falls back to its texts: 05:00 in Riyadh is
    // 02:00 UTC, two hours after `now`.
    EXPECT_EQ(programmes[2].start, now + 2 * 3600);
}

// Rows with the same start and stop merge into one programme, and the Arabic row is kept when
// there is one. Without an Arabic row, "Film" (en) is kept over "Cinéma" (fr). The result comes
// out in start order, so "Earlier", given last, comes first.
TEST(Listings, OneProgrammeOfRowsInSeveralLanguagesInArabicWhenThereIsOne) {
    QList<ListingRow> rows{row("News", "en", {}, {}, now, now + 3600),
                           row("الأخبار", "ar", {}, {}, now, now + 3600),
                           row("Film", "en", {}, {}, now + 3600, now + 7200),
                           row("Cinéma", "fr", {}, {}, now + 3600, now + 7200),
                           row("Earlier", "en", {}, {}, now - 3600, now)};
    rows[1].description = "ar";
    rows[1].hasArchive = true;
    const QList<Programme> programmes = programmesFromListings(rows, QTimeZone::utc());
    ASSERT_EQ(programmes.size(), 3);
    EXPECT_EQ(programmes[0].title, "Earlier");
    EXPECT_EQ(programmes[1].title, "الأخبار");
    EXPECT_EQ(programmes[1].description, "ar");
    EXPECT_EQ(programmes[1].panelSaysArchived, true);
    EXPECT_EQ(programmes[2].title, "Film");
}

TEST(ProgrammeGuide, ClockTimesAreTheDisplayZonesInTheLocalesDigits) {
    const test::TestDatabase database;
    ProgrammeGuide guide(database.pool());
    // A fixed offset of UTC+3, with `at` at 09:05 UTC, gives 12:05.
    guide.setDisplayZone(QTimeZone(3 * 60 * 60));
    const QDateTime at = QDateTime::fromSecsSinceEpoch(now + 9 * 60 * 60 + 5 * 60, Qt::UTC);
    // QLocale::setDefault is process-wide, so the original is restored at the end to keep it from
    // leaking into later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(guide.clockText(at), QStringLiteral("12:05"));
    guide.setDisplayZone(QTimeZone::utc());
    EXPECT_EQ(guide.clockText(at), QStringLiteral("09:05"));
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The Egyptian Arabic locale writes Arabic-Indic digits but keeps the colon and the 24-hour
    // form.
    EXPECT_EQ(guide.clockText(at), QStringLiteral("٠٩:٠٥"));
    // An invalid QDateTime yields empty text.
    EXPECT_EQ(guide.clockText(QDateTime()), QString());
    QLocale::setDefault(before);
}

TEST(RequestPacer, AtMostTwoAtOnceSpacedAndBackingOffAfterFailures) {
    // As the test below shows: at most 2 requests in flight, 250 ms between starts, a first
    // backoff of 1000 ms, and a cap of 8000 ms.
    RequestPacer pacer({2, 250, 1000, 8000});
    // An idle pacer allows a start at once.
    EXPECT_EQ(pacer.nextStart(0), 0);
    pacer.started(0);
    // Asked at 10 ms, the second start must wait until 250 ms after the first one at 0.
    EXPECT_EQ(pacer.nextStart(10), 250);
    pacer.started(250);
    // nullopt means no start is possible until a request finishes.
    EXPECT_EQ(pacer.nextStart(300), std::nullopt); // two in flight
    pacer.finished(true, 400);
    // The wait is spaced from the last start (250), not from the finish (400), so the next start
    // is 500.
    EXPECT_EQ(pacer.nextStart(400), 500);

    // Failures double the wait, up to the longest; a success ends it.
    QList<qint64> waits;
    qint64 at = 1000;
    // Each failure is reported at the moment the previous attempt started, and the wait is
    // measured from that moment.
    for (int i = 0; i < 6; ++i) {
        pacer.finished(false, at);
        waits.append(*pacer.nextStart(at) - at);
        pacer.started(at + waits.last());
        at += waits.last();
    }
    // 1000 doubles to 8000 and then stays there.
    EXPECT_EQ(waits, (QList<qint64>{1000, 2000, 4000, 8000, 8000, 8000}));
    EXPECT_EQ(pacer.failures(), 6);
    // One success clears the failure count and the backoff, leaving only the 250 ms spacing from
    // the last start at `at`.
    pacer.finished(true, at);
    EXPECT_EQ(pacer.failures(), 0);
    EXPECT_EQ(pacer.nextStart(at + 250), at + 250);
}

} // namespace
} // namespace kavo
