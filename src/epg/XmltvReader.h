#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

namespace kavo {

// One <programme> of an XMLTV document, with the title and description chosen among their
// languages: the Arabic one, else the first.
struct XmltvProgramme {
    // The channel, as the filter named it.
    QString channel;
    qint64 start = 0;
    qint64 stop = 0;
    QString title;
    std::optional<QString> description;
};

// Reads an XMLTV document as its bytes arrive, keeping no more of it than the piece at hand:
// a document of any size is read in the same memory. Programmes without a readable channel,
// start and stop (after the start) are skipped, and so are those the filter refuses, before
// their texts are read.
class XmltvReader {
public:
    using Filter =
        std::function<std::optional<QString>(QStringView channel, qint64 start, qint64 stop)>;
    using Take = std::function<void(XmltvProgramme&&)>;

    explicit XmltvReader(Filter filter);

    // The next piece of the document, after the pieces before it.
    void addData(const QByteArray& bytes);
    // Reads as far as the pieces added so far go, handing each whole programme to `take`.
    // False once the document is found not to be well-formed XMLTV.
    bool read(const Take& take);
    // The document has ended: its root element is closed.
    bool isComplete() const { return m_complete; }
    QString errorString() const;

private:
    enum class Capture { none, title, description };

    void startElement(const Take& take);
    void endElement(const Take& take);
    void keepText(QString& text, std::optional<QString>& first, std::optional<QString>& arabic);

    QXmlStreamReader m_xml;
    Filter m_filter;
    std::optional<QString> m_error;
    bool m_sawRoot = false;
    bool m_complete = false;

    // Inside a programme: how deep below it, and whether it is skipped.
    bool m_inProgramme = false;
    bool m_skipping = false;
    int m_depth = 0;
    XmltvProgramme m_programme;
    Capture m_capture = Capture::none;
    bool m_captureIsArabic = false;
    QString m_text;
    std::optional<QString> m_firstTitle, m_arabicTitle, m_firstDescription, m_arabicDescription;
};

} // namespace kavo
