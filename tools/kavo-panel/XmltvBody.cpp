/*
 * Produces an XMLTV guide lazily as an HTTP body. Each read asks writeNext for one more part (the
 * head with all channel entries, then one channel's programmes per call, then the closing tag)
 * until enough text is buffered. Every part goes through send, which gzips it when the shape asks
 * for it, before it lands in the buffer that read drains. Damage is injected when the channel
 * counter reaches half the channel count, so with five channels it comes after channels 0 and 1.
 */
#include "XmltvBody.h"

#include "GuideProgrammes.h"

#include <QDateTime>
#include <zlib.h>

namespace kavo::panel {
namespace {

QByteArray escaped(const std::string& text) {
    QByteArray out;
    out.reserve(qsizetype(text.size()));
    // Works byte by byte, which leaves UTF-8 intact: every byte of a multi-byte character is 0x80
    // or above and never matches these ASCII marks.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// "20240131142800 +0300" in the zone's offset at that moment.
QByteArray xmltvTime(qint64 seconds, const QTimeZone& zone) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, zone);
    const int offset = local.offsetFromUtc();
    // The offset is split into hours and minutes of its absolute value, e.g. 10800 s gives "+0300"
    // and -12600 s gives "-0330".
    const int minutes = std::abs(offset) / 60;
    char sign[2] = {offset < 0 ? '-' : '+', 0};
    return local.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ' ' + sign +
           QByteArray::number(minutes / 60).rightJustified(2, '0') +
           QByteArray::number(minutes % 60).rightJustified(2, '0');
}

void element(QByteArray& out, const char* name, const char* lang, const std::string& text,
             const char* indent) {
    out += indent;
    out += '<';
    out += name;
    out += " lang=\"";
    out += lang;
    out += "\">";
    out += escaped(text);
    out += "</";
    out += name;
    out += '>';
}

} // namespace

struct XmltvBody::Deflater {
    z_stream z{};
    Deflater() {
        // 15 + 16: a gzip header and trailer around the deflate stream.
        if (deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&z); }

    QByteArray compress(const QByteArray& text, bool last) {
        QByteArray out;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
        z.avail_in = uInt(text.size());
        char buffer[64 * 1024];
        int status = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            // With Z_NO_FLUSH, zlib may keep input to itself and emit nothing yet. Only the last
            // call, with Z_FINISH, drains it and writes the gzip trailer.
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
        return out;
    }
};

XmltvBody::XmltvBody(XmltvDocument document, XmltvShape shape)
    : m_document(std::move(document))
    , m_shape(shape) {
    // Without gzip there is no deflater, and send passes text through unchanged.
    if (m_shape.gzip)
        m_deflater = std::make_unique<Deflater>();
}

XmltvBody::~XmltvBody() = default;

QByteArray XmltvBody::read(qint64 maxBytes) {
    // Generates whole parts until at least maxBytes are buffered or the document has ended, so one
    // part may leave surplus for the next read. Once everything has ended and been taken, read
    // returns an empty array.
    while (m_text.size() < maxBytes && !m_ended)
        writeNext();
    QByteArray out = m_text.first(std::min<qint64>(maxBytes, m_text.size()));
    m_text.remove(0, out.size());
    return out;
}

void XmltvBody::send(QByteArray text, bool last) {
    if (m_deflater)
        text = m_deflater->compress(text, last);
    m_text += text;
}

void XmltvBody::writeNext() {
    const char* newline = m_shape.newlines ? "\n" : "";
    // The first call writes only the head, the <tv> element dated in UTC, and one <channel> entry
    // per channel.
    if (!m_started) {
        m_started = true;
        QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        head += newline;
        head += "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">";
        head += newline;
        head += "<tv date=\"" + xmltvTime(m_document.date, QTimeZone::utc()) +
                "\" generator-info-name=\"kavo-panel\">";
        head += newline;
        for (const std::string& channel : m_document.channels) {
            head += (m_shape.newlines ? "  " : "") + QByteArray("<channel id=\"") +
                    escaped(channel) + "\"><display-name>" + escaped(channel) +
                    "</display-name></channel>" + newline;
        }
        send(head, false);
        return;
    }
    // With no channels, half is 0, so damage comes straight after the head. With one channel, it
    // comes before that channel.
    const size_t half = m_document.channels.size() / 2;
    if (m_next == half && m_shape.damage == XmltvShape::Damage::truncated) {
        // The connection drops in the middle of an element; compressed data stops unfinished.
        send("<programme start=\"2024", false);
        m_ended = true;
        return;
    }
    // The broken programme is written before the half channel's own programmes, and writing then
    // continues. Because m_next moves on after that channel, it is inserted only once.
    if (m_next == half && m_shape.damage == XmltvShape::Damage::malformed)
        send("<programme start=\"20240101000000 +0000\" stop=\"20240101010000 +0000\" "
             "channel=\"broken\"><title>Broken</titel></programme>",
             false);
    if (m_next < m_document.channels.size()) {
        writeProgrammes(m_document.channels[m_next++]);
        return;
    }
    // Only the closing tag is sent with `last`, so the gzip trailer follows it.
    send(QByteArray("</tv>") + newline, true);
    m_ended = true;
}

void XmltvBody::writeProgrammes(const std::string& channel) {
    const bool lines = m_shape.newlines;
    const char* open = lines ? "  " : "";
    const char* inner = lines ? "\n    " : "";
    QByteArray out;
    for (const GuideProgramme& p :
         guideProgrammes(m_document.seed, channel, m_document.from, m_document.to)) {
        out += open;
        out += "<programme start=\"" + xmltvTime(p.start, m_document.zone) + "\" stop=\"" +
               xmltvTime(p.stop, m_document.zone) + "\" channel=\"" + escaped(channel) + "\">";
        for (const char* name : {"title", "desc"}) {
            // Tells the two element names apart by their first letter.
            const bool title = name[0] == 't';
            const auto write = [&](bool arabic) {
                if (arabic ? p.hasArabic : p.hasEnglish)
                    element(out, name, arabic ? "ar" : "en",
                            title ? (arabic ? p.titleArabic : p.titleEnglish)
                                  : (arabic ? p.descriptionArabic : p.descriptionEnglish),
                            inner);
            };
            // Writes both languages in the programme's order: Arabic first unless englishFirst. A
            // language the programme lacks is left out, so a programme may have one, two or no
            // title elements.
            write(!p.englishFirst);
            write(p.englishFirst);
        }
        out += lines ? "\n  </programme>\n" : "</programme>";
    }
    send(out, false);
}

} // namespace kavo::panel
