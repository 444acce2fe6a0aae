// The panel's guide parts: its addresses, the /guide/ shapes, its options and its programmes.

#include "GuideProgrammes.h"
#include "GuideSpec.h"
#include "PanelOptions.h"
#include "Route.h"
#include "XmltvBody.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace kavo::panel;

namespace {

TEST(GuideRoutes, XmltvAndTimeshiftAddressesAreTold) {
    // Without a /guide/ segment, guideSpec stays nullopt rather than becoming an empty string.
    const Route plain = parseRoute("/xmltv.php");
    EXPECT_EQ(plain.kind, Route::Kind::xmltv);
    EXPECT_EQ(plain.guideSpec, std::nullopt);

    // The text between "/guide/" and the script name is kept as it is in guideSpec, and the kind
    // still comes from the script name.
    const Route shaped = parseRoute("/guide/gzip=header,lines=none/xmltv.php");
    EXPECT_EQ(shaped.kind, Route::Kind::xmltv);
    EXPECT_EQ(shaped.guideSpec, "gzip=header,lines=none");
    const Route api = parseRoute("/guide/clock=notz/player_api.php");
    EXPECT_EQ(api.kind, Route::Kind::playerApi);
    EXPECT_EQ(api.guideSpec, "clock=notz");

    // The user name is percent-decoded ("us%20er" becomes "us er"). Everything after the password
    // is kept whole as file, slashes and colons included.
    const Route timeshift = parseRoute("/timeshift/us%20er/p/90/2024-01-01:10-30/1005.ts");
    EXPECT_EQ(timeshift.kind, Route::Kind::timeshift);
    EXPECT_EQ(timeshift.username, "us er");
    EXPECT_EQ(timeshift.password, "p");
    EXPECT_EQ(timeshift.file, "90/2024-01-01:10-30/1005.ts");
    // A timeshift path that lacks the later parts is not a timeshift route and falls back to
    // Route::Kind::page.
    EXPECT_EQ(parseRoute("/timeshift/u/p/90").kind, Route::Kind::page);
}

TEST(GuideSpecs, ReadEveryItemAndRefuseOthers) {
    // Every item sets its own field. gzip=content sets both the gzip mode and shape.gzip,
    // lines=none clears shape.newlines, clock=badtz gives Clock::badZone, and each epg item turns
    // on one flag. All of them combine in one spec.
    const auto spec = parseGuideSpec(
        u"gzip=content,lines=none,body=truncated,clock=badtz,epg=raw,epg=stop,epg=object,"
        u"epg=notimestamps");
    ASSERT_TRUE(std::holds_alternative<GuideSpec>(spec));
    const GuideSpec& s = std::get<GuideSpec>(spec);
    EXPECT_EQ(s.gzip, GuideSpec::Gzip::content);
    EXPECT_TRUE(s.shape.gzip);
    EXPECT_FALSE(s.shape.newlines);
    EXPECT_EQ(s.shape.damage, XmltvShape::Damage::truncated);
    EXPECT_EQ(s.clock, GuideSpec::Clock::badZone);
    EXPECT_TRUE(s.rawTexts && s.stopForEnd && s.listAsObject && s.withoutTimestamps);
    // status is read as a number next to a body item. The parsed value 404 is checked directly.
    EXPECT_EQ(std::get<GuideSpec>(parseGuideSpec(u"status=404,body=empty")).status, 404);
    // Refused items: an unknown compression, a status below range, "huge", which fault specs
    // accept but guide specs refuse, an unknown epg item, and an item with no "=".
    for (const char16_t* bad : {u"gzip=brotli", u"status=99", u"body=huge", u"epg=xml", u"what"})
        EXPECT_TRUE(std::holds_alternative<QString>(parseGuideSpec(bad)))
            << QString::fromUtf16(bad).toStdString();
}

TEST(GuideOptions, ZoneClockAndGuideFile) {
    // parseOptions takes the whole argument list, program name first. The result holds either
    // PanelOptions or an error in value, and isError marks which.
    const auto options = parseOptions({"kavo-panel", "--timezone", "Europe/Paris", "--now",
                                       "1774746000", "--write-xmltv", "/tmp/g.xml.gz",
                                       "--xmltv-channels", "1000", "--xmltv-days", "14"});
    ASSERT_TRUE(std::holds_alternative<PanelOptions>(options.value));
    const auto& o = std::get<PanelOptions>(options.value);
    EXPECT_EQ(o.timeZone.id(), "Europe/Paris");
    // A minute's tolerance lets now() differ somewhat from the time given with --now.
    EXPECT_NEAR(double(o.now()), 1774746000.0, 60.0);
    EXPECT_EQ(o.xmltvFile, "/tmp/g.xml.gz");
    EXPECT_EQ(o.xmltvChannels, 1000);
    EXPECT_EQ(o.xmltvDays, 14);
    // With no --timezone the zone defaults to Asia/Riyadh.
    EXPECT_EQ(std::get<PanelOptions>(parseOptions({"kavo-panel"}).value).timeZone.id(),
              "Asia/Riyadh");
    // Each of these must fail: a zone id the time-zone database lacks, a non-numeric --now, and
    // zero guide days.
    for (const QStringList& bad : {QStringList{"kavo-panel", "--timezone", "Mars/Olympus"},
                                   QStringList{"kavo-panel", "--now", "soon"},
                                   QStringList{"kavo-panel", "--xmltv-days", "0"}})
        EXPECT_TRUE(parseOptions(bad).isError) << bad.join(' ').toStdString();
}

TEST(GuideProgrammes, EachDayIsTiledTheSameWayEveryTime) {
    constexpr qint64 day = 86400;
    // 1704067200 is midnight UTC on 2024-01-01. More than seventy programmes in seven days means
    // over ten a day on average.
    const qint64 from = 1704067200;
    const auto week = guideProgrammes(1, "news.ae", from, from + 7 * day);
    ASSERT_GT(week.size(), 7u * 10);
    EXPECT_EQ(week.front().start, from);
    // Every programme starts exactly where the one before it stops, so the week has no gaps or
    // overlaps.
    for (size_t i = 1; i < week.size(); ++i)
        EXPECT_EQ(week[i].start, week[i - 1].stop);
    // Asked for a piece alone, a day is the same.
    const auto day3 = guideProgrammes(1, "news.ae", from + 3 * day, from + 4 * day);
    // Day 3 asked for alone starts with the same programme as day 3 inside the week. The tiling
    // therefore follows the clock, not where the request begins.
    const auto same = std::find_if(week.begin(), week.end(),
                                   [&](const auto& p) { return p.start == from + 3 * day; });
    ASSERT_NE(same, week.end());
    EXPECT_EQ(same->titleArabic, day3.front().titleArabic);
    EXPECT_EQ(same->stop, day3.front().stop);
    // The programme on at a moment, then those after it.
    const auto on = programmesFrom(1, "news.ae", from + 3 * day + 1, 3);
    ASSERT_EQ(on.size(), 3u);
    EXPECT_EQ(on[0].start, from + 3 * day);
    EXPECT_EQ(on[1].start, on[0].stop);
    // Changing the first argument from 1 to 2 changes the generated descriptions for the same
    // channel.
    EXPECT_NE(guideProgrammes(2, "news.ae", from, from + day).front().descriptionArabic,
              week.front().descriptionArabic);
}

// Reads in pieces of at most 1000 bytes and treats the first empty piece as the end of the body.
QByteArray wholeBody(XmltvBody& body) {
    QByteArray out;
    for (QByteArray piece = body.read(1000); !piece.isEmpty(); piece = body.read(1000))
        out += piece;
    return out;
}

TEST(XmltvBodies, GzipAndDamageChangeOnlyWhatTheySay) {
    XmltvDocument document;
    document.channels = {"a.ae", "b.sa", "c.ae"};
    document.from = 1704067200;
    document.to = document.from + 86400;
    document.zone = QTimeZone(QByteArray("Asia/Riyadh"));
    XmltvBody plain(document, {});
    const QByteArray text = wholeBody(plain);
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_TRUE(text.endsWith("</tv>\n"));
    // Midnight UTC is written in the Riyadh zone as 03:00 with a "+0300" offset.
    EXPECT_TRUE(text.contains("start=\"20240101030000 +0300\" stop=\""));

    XmltvShape gzip;
    gzip.gzip = true;
    XmltvBody compressed(document, gzip);
    const QByteArray bytes = wholeBody(compressed);
    // A gzip stream always starts with the magic bytes 1f 8b.
    EXPECT_TRUE(bytes.startsWith("\x1f\x8b"));
    EXPECT_LT(bytes.size(), text.size());

    XmltvShape oneLine;
    oneLine.newlines = false;
    XmltvBody flat(document, oneLine);
    // With newlines off, not even the final newline after </tv> is written.
    EXPECT_FALSE(wholeBody(flat).contains('\n'));

    XmltvShape cut;
    cut.damage = XmltvShape::Damage::truncated;
    XmltvBody truncated(document, cut);
    const QByteArray half = wholeBody(truncated);
    // The truncated body stops in the middle of the first programme tag.
    EXPECT_TRUE(half.endsWith("<programme start=\"2024"));
    EXPECT_LT(half.size(), text.size());
}

} // namespace
