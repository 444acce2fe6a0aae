/*
 * Turns a byte stream into plain bytes piece by piece, deciding from its first two bytes whether
 * to inflate it. Until two bytes are held they wait in m_head. After that, pieces either pass
 * straight to the output or run through a zlib stream made for that purpose. Any error is kept,
 * and every later feed or finish returns false.
 */
#include "GuideInflater.h"

#include <zlib.h>

namespace kavo {
namespace {

// Size of the reusable output buffer: one inflate call hands at most this many bytes to the
// output.
constexpr int outputBytes = 256 * 1024;
// Window bits for a zlib or gzip header, told apart by zlib itself.
constexpr int anyHeader = 15 + 32;

// Needs two bytes, which feed guarantees. Example zlib header 0x78 0x9c: the low nibble is 8, the
// high nibble is 7, and 0x789c = 30876 = 31 × 996.
bool startsCompressed(const QByteArray& bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    const bool gzip = first == 0x1f && second == 0x8b;
    // A zlib header: deflate with a window of at most 32 KiB and a valid check sum.
    const bool zlib = (first & 0x0f) == 8 && (first >> 4) <= 7 && (first * 256 + second) % 31 == 0;
    return gzip || zlib;
}

} // namespace

struct GuideInflater::Stream {
    z_stream z{};
    QByteArray buffer{outputBytes, Qt::Uninitialized};

    Stream() {
        if (inflateInit2(&z, anyHeader) != Z_OK)
            throw std::bad_alloc();
    }
    ~Stream() { inflateEnd(&z); }
};

GuideInflater::GuideInflater() = default;
GuideInflater::~GuideInflater() = default;

bool GuideInflater::feed(const QByteArray& piece, const Output& output) {
    if (!m_error.isEmpty())
        return false;
    if (m_mode == Mode::undecided) {
        m_head += piece;
        if (m_head.size() < 2)
            return true;
        m_mode = startsCompressed(m_head) ? Mode::compressed : Mode::plain;
        if (m_mode == Mode::compressed)
            m_stream = std::make_unique<Stream>();
        // The held bytes already include this piece, so the call, now in a decided mode, sees each
        // byte once.
        const QByteArray head = std::exchange(m_head, {});
        return feed(head, output);
    }
    if (m_mode == Mode::plain) {
        if (!piece.isEmpty())
            output(piece);
        return true;
    }
    return inflate(piece, output);
}

bool GuideInflater::inflate(const QByteArray& piece, const Output& output) {
    z_stream& z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    z.avail_in = uInt(piece.size());
    while (z.avail_in > 0) {
        z.next_out = reinterpret_cast<Bytef*>(m_stream->buffer.data());
        z.avail_out = uInt(m_stream->buffer.size());
        // Cleared only at a member's end, so finish can tell a stream cut off inside a member.
        m_insideMember = true;
        const int status = ::inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = m_stream->buffer.size() - qsizetype(z.avail_out);
        if (produced > 0)
            output(m_stream->buffer.first(produced));
        if (status == Z_STREAM_END) {
            m_insideMember = false;
            // Another member may follow.
            inflateReset(&z);
            continue;
        }
        if (status == Z_BUF_ERROR && produced == 0)
            break; // nothing more can be made of this piece
        if (status != Z_OK && status != Z_BUF_ERROR) {
            m_error = QStringLiteral("the compressed guide is damaged: %1")
                          .arg(QString::fromLatin1(z.msg ? z.msg : "inflate failed"));
            return false;
        }
    }
    return true;
}

bool GuideInflater::finish(const Output& output) {
    if (!m_error.isEmpty())
        return false;
    if (m_mode == Mode::undecided) {
        // A single byte is too short to be compressed.
        m_mode = Mode::plain;
        if (!m_head.isEmpty())
            output(std::exchange(m_head, {}));
        return true;
    }
    if (m_mode == Mode::compressed && m_insideMember) {
        m_error = QStringLiteral("the compressed guide ends before its end");
        return false;
    }
    return true;
}

} // namespace kavo
