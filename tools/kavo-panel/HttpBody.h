#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace kavo::panel {

// A response body read piece by piece as the socket drains, so a large answer is never copied
// whole into the socket's buffer.
class HttpBody {
public:
    virtual ~HttpBody();

    // The length in bytes, or nothing when it is only known at the end (sent chunked).
    virtual std::optional<qint64> size() const = 0;
    // Up to `maxBytes` more bytes; empty once the body is all read.
    virtual QByteArray read(qint64 maxBytes) = 0;
    // Narrows the body to the given span of its bytes before reading starts. Bodies that
    // cannot seek keep the default and are always sent whole.
    virtual bool restrict(qint64 offset, qint64 length);
};

// Bytes in memory; shares them with the cache instead of copying.
class BytesBody final : public HttpBody {
public:
    explicit BytesBody(QByteArray bytes);
    std::optional<qint64> size() const override { return m_length; }
    QByteArray read(qint64 maxBytes) override;
    bool restrict(qint64 offset, qint64 length) override;

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
    qint64 m_length;
};

// A file on disk, for media that players seek in.
class FileBody final : public HttpBody {
public:
    // Fails when the file cannot be opened for reading.
    static std::unique_ptr<FileBody> open(const QString& path);

    std::optional<qint64> size() const override { return m_length; }
    QByteArray read(qint64 maxBytes) override;
    bool restrict(qint64 offset, qint64 length) override;

private:
    explicit FileBody(std::unique_ptr<QFile> file);

    std::unique_ptr<QFile> m_file;
    qint64 m_length;
};

// A valid JSON array of live-stream-like records, made up as it is sent, of about a given
// size: every record has the same length, so the exact size is known before the first byte.
class FillerArrayBody final : public HttpBody {
public:
    FillerArrayBody(qint64 approximateBytes, bool announceSize);
    std::optional<qint64> size() const override;
    QByteArray read(qint64 maxBytes) override;

private:
    QByteArray record(qint64 index) const;

    qint64 m_count;
    qint64 m_recordBytes;
    qint64 m_totalBytes;
    bool m_announceSize;
    QByteArray m_pending;
    qint64 m_nextRecord = 0;
};

} // namespace kavo::panel
