#pragma once

#include "HttpBody.h"

#include <QTimeZone>
#include <memory>
#include <string>
#include <vector>

namespace kavo::panel {

// What an XMLTV guide holds: its channels' programmes that start in [from, to), written with
// the offsets of `zone`.
struct XmltvDocument {
    quint64 seed = 1;
    std::vector<std::string> channels;
    qint64 from = 0;
    qint64 to = 0;
    qint64 date = 0;
    QTimeZone zone = QTimeZone::utc();
};

// How it is sent: on lines or all on one, compressed with gzip or not, and whole, cut off
// halfway, or with an XML error halfway.
struct XmltvShape {
    enum class Damage { none, truncated, malformed };
    bool newlines = true;
    bool gzip = false;
    Damage damage = Damage::none;
};

// An XMLTV guide written as it is sent, one channel at a time, so a guide of any size takes
// little memory. Its length is known only at the end.
class XmltvBody final : public HttpBody {
public:
    XmltvBody(XmltvDocument document, XmltvShape shape);
    ~XmltvBody() override;

    std::optional<qint64> size() const override { return std::nullopt; }
    QByteArray read(qint64 maxBytes) override;

private:
    struct Deflater;

    // Writes the next part of the document into m_text: the head, a channel, or the end.
    void writeNext();
    void writeProgrammes(const std::string& channel);
    void send(QByteArray text, bool last);

    XmltvDocument m_document;
    XmltvShape m_shape;
    size_t m_next = 0; // channels written so far
    bool m_started = false;
    bool m_ended = false;
    QByteArray m_text; // written but not yet sent
    std::unique_ptr<Deflater> m_deflater;
};

} // namespace kavo::panel
