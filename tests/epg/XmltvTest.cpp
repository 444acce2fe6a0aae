// Reading XMLTV as it arrives: times, languages, pieces of any size, compression, damage.

#include "QtPrinters.h"
#include "epg/GuideInflater.h"
#include "epg/XmltvReader.h"
#include "epg/XmltvTime.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace kavo {
namespace {

// Each case pairs a text with the epoch seconds it must read as, or nullopt where it must be
// refused. Every accepted form names the same instant but one: "20231231190000 -0500" is 19:00
// five hours behind UTC, so adding five hours gives the "+0000" midnight. Seconds, then minutes,
// may be left off; blanks around the text are ignored; a missing offset or "Z" means UTC.
// Impossible fields (February 29 in a non-leap year, month 13, hour 24 or minute 60, offset
// +2500), named zones and dashed dates are refused.
TEST(XmltvTime, ReadsTheFormsGuidesUse) {
    const struct {
        const char16_t* text;
        std::optional<qint64> seconds;
    } cases[] = {
        {u"20240101000000 +0000", 1704067200},
        {u"20240101030000 +0300", 1704067200},
        {u"20240101030000+0300", 1704067200},
        {u"20231231190000 -0500", 1704067200},
        {u"20240101054500 +0545", 1704067200},
        {u"20240101030000 +03:00", 1704067200},
        {u"20240101000000 Z", 1704067200},
        {u"20240101000000", 1704067200}, // no offset: UTC
        {u"202401010000 +0000", 1704067200},
        {u"2024010100", 1704067200},
        {u" 20240229120000 +0000 ", 1709208000},
        {u"20230229120000 +0000", std::nullopt}, // no 29 February in 2023
        {u"20241301000000 +0000", std::nullopt},
        {u"20240101246000 +0000", std::nullopt},
        {u"20240101000000 +2500", std::nullopt},
        {u"20240101000000 EST", std::nullopt},
        {u"2024-01-01 00:00:00", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseXmltvTime(c.text), c.seconds) << QString::fromUtf16(c.text).toStdString();
}

// Seven programmes, each testing one rule: Arabic text chosen over English; a channel id in two
// cases; a channel the filter drops; one with no stop; one that stops as it starts; CDATA under a
// regional Arabic tag with a blank description; and a self-closing programme with no title. Four
// of them come out of the reader.
const QByteArray guide = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tv SYSTEM "xmltv.dtd">
<tv generator-info-name="test">
  <channel id="One.ae"><display-name>One</display-name></channel>
  <programme start="20240101000000 +0000" stop="20240101010000 +0000" channel="One.ae">
    <title lang="en">News</title>
    <title lang="ar">الأخبار</title>
    <sub-title lang="en">Night</sub-title>
    <desc lang="en">The day's news.</desc>
    <desc lang="ar">أخبار اليوم.</desc>
    <category lang="en">News</category>
  </programme>
  <programme start="20240101040000 +0300" stop="20240101043000 +0300" channel="one.ae">
    <title lang="fr">Météo &amp; climat</title>
    <title lang="de">Wetter</title>
    <icon src="http://x/y.png"/>
  </programme>
  <programme start="20240101013000 +0000" stop="20240101020000 +0000" channel="Other.sa">
    <title>Elsewhere</title>
  </programme>
  <programme start="20240101020000 +0000" channel="One.ae"><title>No stop</title></programme>
  <programme start="20240101020000 +0000" stop="20240101020000 +0000" channel="One.ae">
    <title>Empty</title>
  </programme>
  <programme start="20240101023000 +0000" stop="20240101030000 +0000" channel="One.ae">
    <title lang="ar-SA"><![CDATA[فيلم <السهرة>]]></title>
    <desc lang="en">   </desc>
  </programme>
  <programme start="20240101030000 +0000" stop="20240101040000 +0000" channel="One.ae"/>
</tv>
)";

// What one run of readInPieces collects: ok is the result of the last read call, complete and
// error are read once feeding ends, and asked lists every channel the filter callback saw, in
// order.
struct Read {
    bool ok = false;
    bool complete = false;
    QList<XmltvProgramme> programmes;
    QStringList asked; // the channels the filter was asked about
    QString error;
};

// Feeds `document` in pieces of `piece` bytes; the filter keeps "one.ae" whatever its case.
Read readInPieces(const QByteArray& document, qsizetype piece) {
    Read out;
    // The filter gets the channel id and two unnamed times and returns the name to file the
    // programme under, or nullopt to drop it; returning one lower-case name puts "One.ae" and
    // "one.ae" on the same channel.
    XmltvReader reader([&](QStringView channel, qint64, qint64) -> std::optional<QString> {
        out.asked.append(channel.toString());
        if (channel.compare(u"one.ae", Qt::CaseInsensitive) == 0)
            return QStringLiteral("one.ae");
        return std::nullopt;
    });
    out.ok = true;
    // Feeding stops at the first failed read; mid clips the last slice, so a piece size that does
    // not divide the length still sends every byte.
    for (qsizetype at = 0; at < document.size() && out.ok; at += piece) {
        reader.addData(document.mid(at, piece));
        // read runs after every addData, so programmes are handed over as soon as their closing
        // tag has arrived; false means damage that more data cannot mend.
        out.ok = reader.read([&](XmltvProgramme&& p) { out.programmes.append(std::move(p)); });
    }
    // A document that simply stops leaves ok true but complete false, with errorString already
    // describing the early end.
    out.complete = reader.isComplete();
    out.error = reader.errorString();
    return out;
}

// The whole document in one piece: Other.sa is refused by the filter, the programme with no stop
// and the zero-length one are skipped, and the other four are kept.
TEST(XmltvReader, KeepsTheArabicTextOrTheFirstAndSkipsWhatItCannotUse) {
    const Read whole = readInPieces(guide, guide.size());
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    EXPECT_TRUE(whole.complete);
    ASSERT_EQ(whole.programmes.size(), 4);

    const XmltvProgramme& news = whole.programmes[0];
    EXPECT_EQ(news.channel, "one.ae");
    EXPECT_EQ(news.start, 1704067200);
    // One hour after the start: 1704067200 + 3600.
    EXPECT_EQ(news.stop, 1704070800);
    EXPECT_EQ(news.title, "الأخبار");
    EXPECT_EQ(news.description, "أخبار اليوم.");

    // No Arabic title: the first; the offset read; entities resolved.
    EXPECT_EQ(whole.programmes[1].title, "Météo & climat");
    // 04:00 at +03:00 is 01:00 UTC, so the start is 1704067200 + 3600, the same second the first
    // programme stops.
    EXPECT_EQ(whole.programmes[1].start, 1704070800);
    // With no desc element the description is nullopt, not an empty string.
    EXPECT_EQ(whole.programmes[1].description, std::nullopt);

    // CDATA, a regional Arabic tag, a description of blanks left out.
    EXPECT_EQ(whole.programmes[2].title, "فيلم <السهرة>");
    EXPECT_EQ(whole.programmes[2].description, std::nullopt);
    // No title at all.
    EXPECT_EQ(whole.programmes[3].title, "\u2014");

    // Programmes without a stop, or that end as they start, never reach the filter.
    EXPECT_EQ(whole.asked, (QStringList{"One.ae", "one.ae", "Other.sa", "One.ae", "One.ae"}));
}

TEST(XmltvReader, PiecesOfAnySizeAndLinesOrNoneReadTheSame) {
    const Read whole = readInPieces(guide, guide.size());
    QByteArray oneLine = guide;
    // Removes the line breaks between elements, so the same programmes arrive with no newlines;
    // they must read exactly as in the indented copy.
    oneLine.replace("\n  ", "").replace("\n    ", "").replace(">\n<", "><");
    // One-byte pieces split every tag and every multi-byte UTF-8 character; seven and 64 bytes cut
    // at uneven places. Titles, descriptions and starts are compared programme by programme
    // against the single-piece read.
    for (const auto& [document, piece] :
         {std::pair{guide, qsizetype(1)}, std::pair{guide, qsizetype(7)},
          std::pair{guide, qsizetype(64)}, std::pair{oneLine, qsizetype(1)},
          std::pair{oneLine, qsizetype(100)}}) {
        const Read pieces = readInPieces(document, piece);
        ASSERT_TRUE(pieces.ok) << piece;
        EXPECT_TRUE(pieces.complete) << piece;
        ASSERT_EQ(pieces.programmes.size(), whole.programmes.size()) << piece;
        for (qsizetype i = 0; i < pieces.programmes.size(); ++i) {
            EXPECT_EQ(pieces.programmes[i].title, whole.programmes[i].title) << piece;
            EXPECT_EQ(pieces.programmes[i].description, whole.programmes[i].description) << piece;
            EXPECT_EQ(pieces.programmes[i].start, whole.programmes[i].start) << piece;
        }
    }
}

TEST(XmltvReader, DamageIsToldFromAnUnfinishedDocument) {
    // Half the document in 50-byte pieces: no read fails, because the rest could still arrive.
    const Read cut = readInPieces(guide.first(guide.size() / 2), 50);
    EXPECT_TRUE(cut.ok); // nothing wrong yet: the rest may come
    EXPECT_FALSE(cut.complete);
    EXPECT_FALSE(cut.error.isEmpty());

    QByteArray mismatched = guide;
    mismatched.replace("<title lang=\"de\">Wetter</title>", "<title lang=\"de\">Wetter</titel>");
    const Read broken = readInPieces(mismatched, 10);
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.error.contains("line 15")) << broken.error.toStdString();

    // An HTML error page, such as a server might send in place of a guide, must fail rather than
    // yield an empty guide.
    const Read html = readInPieces("<html><body>Not found</body></html>", 8);
    EXPECT_FALSE(html.ok);
    // A second root element after </tv> makes the read fail.
    EXPECT_FALSE(readInPieces(guide + "<tv></tv>", 1000).ok); // content after the end
}

// Compresses with zlib at level 9; window bits of 15 + 16 ask for a gzip header and trailer
// instead of a zlib wrapper. The output buffer is sized by deflateBound plus slack, so a single
// Z_FINISH call can finish, and is then cut to total_out.
QByteArray gzip(const QByteArray& plain) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(plain.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// fed turns false at the first failed feed, finished holds only when every feed and the final
// finish succeeded, and compressed is what the inflater detected.
struct Inflated {
    bool fed = true;
    bool finished = false;
    QByteArray plain;
    bool compressed = false;
};

// Slices are fed in order and all output is appended through take; because of the &&, finish is
// only called when every feed succeeded.
Inflated inflate(const QByteArray& bytes, qsizetype piece) {
    Inflated out;
    GuideInflater inflater;
    const auto take = [&](const QByteArray& plain) { out.plain += plain; };
    for (qsizetype at = 0; at < bytes.size() && out.fed; at += piece)
        out.fed = inflater.feed(bytes.mid(at, piece), take);
    out.finished = out.fed && inflater.finish(take);
    out.compressed = inflater.isCompressed();
    return out;
}

// Compression is recognised from the bytes themselves, not from headers. Pieces of one and three
// bytes split the gzip header across calls, and 4096 sends the whole stream at once.
TEST(GuideInflater, InflatesGzipAndZlibByTheirBytesAndPassesTheRest) {
    const QByteArray compressed = gzip(guide);
    for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(4096)}) {
        const Inflated gz = inflate(compressed, piece);
        EXPECT_TRUE(gz.finished) << piece;
        EXPECT_TRUE(gz.compressed);
        EXPECT_EQ(gz.plain, guide) << piece;
    }
    // Two gzip members one after the other, as concatenated files are.
    const Inflated members = inflate(gzip(guide.first(100)) + gzip(guide.sliced(100)), 50);
    EXPECT_TRUE(members.finished);
    EXPECT_EQ(members.plain, guide);
    // zlib, as "Content-Encoding: deflate" sends it.
    const Inflated zlib = inflate(qCompress(guide).sliced(4), 1000);
    EXPECT_TRUE(zlib.finished);
    EXPECT_EQ(zlib.plain, guide);

    // Text that is not compressed passes through unchanged, with compressed false, even when it is
    // a single byte.
    const Inflated plain = inflate(guide, 2);
    EXPECT_TRUE(plain.finished);
    EXPECT_FALSE(plain.compressed);
    EXPECT_EQ(plain.plain, guide);
    EXPECT_EQ(inflate("<", 1).plain, "<");
}

TEST(GuideInflater, ACutOrDamagedStreamFails) {
    const QByteArray compressed = gzip(guide);
    // Half a gzip stream: each feed succeeds, since more could follow, but finish fails because
    // the stream never ends.
    const Inflated cut = inflate(compressed.first(compressed.size() / 2), 10);
    EXPECT_TRUE(cut.fed);
    EXPECT_FALSE(cut.finished);

    QByteArray damaged = compressed;
    // Flipping bytes 20 to 39 damages data past the ten-byte gzip header; the result must not
    // finish, whether feed or finish is the call that reports it.
    for (qsizetype i = 20; i < 40; ++i)
        damaged[i] = char(damaged[i] ^ 0x5a);
    EXPECT_FALSE(inflate(damaged, 16).finished);
}

} // namespace
} // namespace kavo
