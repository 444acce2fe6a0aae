/*
 * Response bodies behind a piece-by-piece read interface: bytes held in memory, an open file, and
 * a JSON array generated as it is sent. The in-memory and file bodies keep a count of bytes left,
 * which read lowers and restrict resets to serve a range. The generated array can hide its size,
 * so it is sent chunked.
 */
#include "HttpBody.h"

#include <cstdio>

namespace kavo::panel {

HttpBody::~HttpBody() = default;

// By default a body cannot be narrowed, so a range request gets the whole body.
bool HttpBody::restrict(qint64, qint64) {
    return false;
}

BytesBody::BytesBody(QByteArray bytes)
    : m_bytes(std::move(bytes))
    , m_length(m_bytes.size()) {}

QByteArray BytesBody::read(qint64 maxBytes) {
    // m_offset and m_length track the unread window, so size() reports the bytes still left, not
    // the total.
    const qint64 count = std::min(maxBytes, m_length);
    QByteArray piece = m_bytes.sliced(m_offset, count);
    m_offset += count;
    m_length -= count;
    return piece;
}

bool BytesBody::restrict(qint64 offset, qint64 length) {
    // The span must lie inside the bytes. For example, on a 10-byte body, (2, 5) serves bytes 2–6
    // and (8, 5) fails.
    if (offset < 0 || length < 0 || offset + length > m_bytes.size())
        return false;
    m_offset = offset;
    m_length = length;
    return true;
}

std::unique_ptr<FileBody> FileBody::open(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<FileBody>(new FileBody(std::move(file)));
}

FileBody::FileBody(std::unique_ptr<QFile> file)
    : m_file(std::move(file))
    , m_length(m_file->size()) {}

QByteArray FileBody::read(qint64 maxBytes) {
    // m_length is the count left to send, so reads stop at the end of a restricted span even when
    // the file goes on.
    QByteArray piece = m_file->read(std::min(maxBytes, m_length));
    m_length -= piece.size();
    // A file that shrank while being sent ends the body early rather than never.
    if (piece.isEmpty())
        m_length = 0;
    return piece;
}

bool FileBody::restrict(qint64 offset, qint64 length) {
    // The seek happens here, so reading starts at `offset`. A failed seek leaves the body
    // unchanged.
    if (offset < 0 || length < 0 || offset + length > m_file->size() || !m_file->seek(offset))
        return false;
    m_length = length;
    return true;
}

namespace {

// Ten-digit numbers, so every filler record has the same length.
constexpr qint64 firstFillerID = 1'000'000'000;

} // namespace

FillerArrayBody::FillerArrayBody(qint64 approximateBytes, bool announceSize)
    : m_recordBytes(record(0).size())
    , m_announceSize(announceSize) {
    // A record is 249 bytes, plus one comma or bracket. For 1000 requested bytes, the count is 999
    // / 250 = 3, giving 2 + 3 × 249 + 2 = 751 bytes. The smallest huge body, 2 bytes, still gets
    // one record of 251 bytes.
    m_count = std::max<qint64>(1, (approximateBytes - 1) / (m_recordBytes + 1));
    m_totalBytes = 2 + m_count * m_recordBytes + (m_count - 1);
}

QByteArray FillerArrayBody::record(qint64 index) const {
    const qint64 id = firstFillerID + index;
    char text[256];
    const int length = std::snprintf(
        text, sizeof text,
        R"({"num":%lld,"name":"Filler channel %lld","stream_type":"live","stream_id":%lld,)"
        R"("stream_icon":"","epg_channel_id":null,"added":"1700000000","category_id":"1",)"
        R"("custom_sid":"","tv_archive":0,"direct_source":"","tv_archive_duration":0})",
        static_cast<long long>(id), static_cast<long long>(id), static_cast<long long>(id));
    return QByteArray(text, length);
}

std::optional<qint64> FillerArrayBody::size() const {
    if (!m_announceSize)
        return std::nullopt;
    return m_totalBytes;
}

QByteArray FillerArrayBody::read(qint64 maxBytes) {
    // Builds whole records until at least `maxBytes` are waiting, so the waiting text is never
    // much longer than one request. The first record brings '[', the others a leading ',', and the
    // last adds ']'.
    while (m_pending.size() < maxBytes && m_nextRecord < m_count) {
        m_pending.append(m_nextRecord == 0 ? '[' : ',');
        m_pending.append(record(m_nextRecord));
        if (++m_nextRecord == m_count)
            m_pending.append(']');
    }
    const qint64 count = std::min<qint64>(maxBytes, m_pending.size());
    QByteArray piece = m_pending.first(count);
    // Whatever is beyond `maxBytes` stays waiting for the next read.
    m_pending.remove(0, count);
    return piece;
}

} // namespace kavo::panel
