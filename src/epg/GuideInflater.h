#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace kavo {

// Turns a guide download into plain XML as it arrives: gzip or zlib data (told by its first
// bytes, whatever the headers said) is inflated in bounded pieces, anything else passes as
// it is. Several gzip members in a row are read one after the other.
class GuideInflater {
public:
    using Output = std::function<void(const QByteArray&)>;

    GuideInflater();
    ~GuideInflater();
    GuideInflater(const GuideInflater&) = delete;
    GuideInflater& operator=(const GuideInflater&) = delete;

    // Hands the plain bytes of the next piece to `output`; false when the compressed data is
    // damaged.
    bool feed(const QByteArray& piece, const Output& output);
    // After the last piece: false when compressed data stopped before its end.
    bool finish(const Output& output);
    bool isCompressed() const { return m_mode == Mode::compressed; }
    QString errorString() const { return m_error; }

private:
    enum class Mode { undecided, plain, compressed };
    struct Stream;

    bool inflate(const QByteArray& piece, const Output& output);

    Mode m_mode = Mode::undecided;
    QByteArray m_head; // the first byte, while one byte cannot tell the mode
    std::unique_ptr<Stream> m_stream;
    bool m_insideMember = false;
    QString m_error;
};

} // namespace kavo
