/*
 * Feeds each added piece to a QXmlStreamReader and walks its tokens. The root must be <tv>, each
 * <programme> is put to the filter on its attributes, and within a kept programme only the direct
 * <title> and <desc> children have their text gathered. When a programme closes, its chosen texts
 * are handed to `take` and the state is cleared for the next one. Running out of data only pauses
 * reading until addData supplies more; any other XML error is stored and ends every later read.
 */
#include "XmltvReader.h"

#include "XmltvTime.h"

namespace kavo {
namespace {

// The title of a kept programme that has no title with visible text.
const QString emDash = QStringLiteral("\u2014");

// Texts longer than these are cut: a hostile document cannot make one text take unbounded
// memory.
constexpr qsizetype longestTitle = 512;
// The cut is made when the element closes; while reading, a text grows to at most one character
// past the description limit.
constexpr qsizetype longestDescription = 8192;

// Matches "ar", "ara", or tags such as "ar-EG" and "ar_SA", in any case and ignoring surrounding
// spaces; an empty or missing lang is not Arabic.
bool isArabic(QStringView lang) {
    lang = lang.trimmed();
    return lang.compare(u"ar", Qt::CaseInsensitive) == 0 ||
           lang.compare(u"ara", Qt::CaseInsensitive) == 0 ||
           lang.startsWith(u"ar-", Qt::CaseInsensitive) ||
           lang.startsWith(u"ar_", Qt::CaseInsensitive);
}

} // namespace

XmltvReader::XmltvReader(Filter filter)
    : m_filter(std::move(filter)) {
    m_xml.setNamespaceProcessing(false);
}

void XmltvReader::addData(const QByteArray& bytes) {
    m_xml.addData(bytes);
}

QString XmltvReader::errorString() const {
    if (m_error)
        return *m_error;
    if (!m_complete)
        return QStringLiteral("the guide ends before its last element is closed");
    return {};
}

bool XmltvReader::read(const Take& take) {
    if (m_error)
        return false;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            startElement(take);
            break;
        case QXmlStreamReader::EndElement:
            endElement(take);
            break;
        case QXmlStreamReader::Characters:
            // Example: with 8190 characters held and a 10-character piece, min(10, 8193 - 8190)
            // appends 3, giving 8193; later pieces of that text add nothing, and endElement cuts
            // it to its limit.
            if (m_capture != Capture::none && !m_skipping && m_text.size() <= longestDescription)
                m_text.append(m_xml.text().first(
                    std::min(m_xml.text().size(), longestDescription + 1 - m_text.size())));
            break;
        case QXmlStreamReader::Invalid:
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return true; // the rest is still to come
            // The stored message makes every later read() return false at once.
            m_error =
                QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
            return false;
        default:
            break;
        }
        // startElement may have rejected the root, which stops reading before the next token.
        if (m_error)
            return false;
    }
    return true;
}

void XmltvReader::startElement(const Take&) {
    // The first element seen is the root; it is only checked.
    if (!m_sawRoot) {
        m_sawRoot = true;
        if (m_xml.name() != u"tv")
            m_error =
                QStringLiteral("not an XMLTV guide: the root element is <%1>").arg(m_xml.name());
        return;
    }
    if (m_inProgramme) {
        // Every element below the programme is counted, skipped or not, so endElement can tell the
        // programme's own end from its children's.
        ++m_depth;
        if (m_skipping || m_depth != 1)
            return;
        const QStringView name = m_xml.name();
        m_capture = name == u"title"  ? Capture::title
                    : name == u"desc" ? Capture::description
                                      : Capture::none;
        if (m_capture != Capture::none) {
            m_captureIsArabic = isArabic(m_xml.attributes().value(QLatin1String("lang")));
            // A text is read only if it may be kept: the first one, or the first Arabic one.
            const bool title = m_capture == Capture::title;
            const auto& first = title ? m_firstTitle : m_firstDescription;
            const auto& arabic = title ? m_arabicTitle : m_arabicDescription;
            // Example: once an untagged title is held, a French title is not read but an Arabic
            // one still is; once an Arabic title is held, no later title is read.
            if (arabic || (first && !m_captureIsArabic))
                m_capture = Capture::none;
            m_text.clear();
        }
        return;
    }
    if (m_xml.name() != u"programme")
        return;
    m_inProgramme = true;
    m_depth = 0;
    const QXmlStreamAttributes attributes = m_xml.attributes();
    const QStringView channel = attributes.value(QLatin1String("channel"));
    const auto start = parseXmltvTime(attributes.value(QLatin1String("start")));
    const auto stop = parseXmltvTime(attributes.value(QLatin1String("stop")));
    std::optional<QString> kept;
    // A programme with an empty channel, an unreadable time, or a stop not after its start never
    // reaches the filter.
    if (!channel.isEmpty() && start && stop && *stop > *start)
        kept = m_filter(channel, *start, *stop);
    m_skipping = !kept;
    if (m_skipping)
        return;
    m_programme.channel = *std::move(kept);
    m_programme.start = *start;
    m_programme.stop = *stop;
    // Text slots left from the previous programme are cleared here, not at its end.
    m_firstTitle.reset();
    m_arabicTitle.reset();
    m_firstDescription.reset();
    m_arabicDescription.reset();
}

void XmltvReader::keepText(QString& text, std::optional<QString>& first,
                           std::optional<QString>& arabic) {
    // Blank text is not kept, so a later title with visible text can still fill the slot.
    if (text.trimmed().isEmpty())
        return;
    // An Arabic text that comes first fills both slots.
    if (m_captureIsArabic && !arabic)
        arabic = text;
    if (!first)
        first = text;
}

void XmltvReader::endElement(const Take& take) {
    if (!m_inProgramme) {
        // The root closes: the document is whole.
        if (m_xml.name() == u"tv")
            m_complete = true;
        return;
    }
    if (m_depth > 0) {
        // Post-decrement: the test sees the depth before this close, so only a direct child's end
        // stores its text.
        if (m_depth-- == 1 && !m_skipping && m_capture != Capture::none) {
            if (m_capture == Capture::title) {
                m_text.truncate(longestTitle);
                keepText(m_text, m_firstTitle, m_arabicTitle);
            } else {
                m_text.truncate(longestDescription);
                keepText(m_text, m_firstDescription, m_arabicDescription);
            }
            m_capture = Capture::none;
        }
        return;
    }
    // Depth 0: this is the programme's own end tag.
    m_inProgramme = false;
    if (m_skipping)
        return;
    m_programme.title = m_arabicTitle ? *m_arabicTitle : m_firstTitle.value_or(emDash);
    m_programme.description = m_arabicDescription ? m_arabicDescription : m_firstDescription;
    take(std::move(m_programme));
    // Reset after the move so nothing of this programme carries into the next.
    m_programme = XmltvProgramme();
}

} // namespace kavo
