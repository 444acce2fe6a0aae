/*
 * Streams JSON text straight into the caller's byte array. m_hasElement is a stack with one entry
 * per open container that says whether a comma is due, and m_afterKey lets the value after a key
 * skip that comma. The end calls pop the stack without checking it, so every begin needs its
 * matching end.
 */
#include "JsonWriter.h"

#include <array>
#include <charconv>

namespace kavo::panel {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

void appendUnicodeEscape(QByteArray& out, char32_t unit) {
    const char text[6] = {'\\',
                          'u',
                          hexDigits[(unit >> 12) & 0xF],
                          hexDigits[(unit >> 8) & 0xF],
                          hexDigits[(unit >> 4) & 0xF],
                          hexDigits[unit & 0xF]};
    out.append(text, 6);
}

// Length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead) {
    // Continuation bytes 0x80–0xBF, the overlong leads 0xC0 and 0xC1, and 0xF5 and above all give
    // 0.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 0;
    if (lead >= 0xC2)
        return 2;
    return 0;
}

} // namespace

JsonWriter::JsonWriter(QByteArray& out, Unicode unicode)
    : m_out(out)
    , m_unicode(unicode) {}

// Every element after a container's first gets a comma; the value right after a key gets none, and
// a top-level value has no container to track.
void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasElement.empty())
        return;
    if (m_hasElement.back())
        m_out.append(',');
    m_hasElement.back() = true;
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    m_out.append('{');
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    m_hasElement.pop_back();
    m_out.append('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    m_out.append('[');
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_hasElement.pop_back();
    m_out.append(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    m_out.append('"');
    escapeInto(name);
    // The key's closing quote and colon go out together with no space, so the next value follows
    // directly.
    m_out.append("\":", 2);
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view utf8) {
    beforeValue();
    m_out.append('"');
    escapeInto(utf8);
    m_out.append('"');
    return *this;
}

JsonWriter& JsonWriter::number(qint64 value) {
    beforeValue();
    std::array<char, 24> text;
    // 24 bytes fit any qint64, which is at most 19 digits plus a sign.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    m_out.append(text.data(), end - text.data());
    return *this;
}

JsonWriter& JsonWriter::number(double value) {
    beforeValue();
    std::array<char, 32> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    m_out.append(text.data(), end - text.data());
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    m_out.append(value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    m_out.append("null", 4);
    return *this;
}

// Runs of bytes that need no escaping are copied with one append; flushPlain writes from
// plainStart up to the given index.
void JsonWriter::escapeInto(std::string_view utf8) {
    size_t plainStart = 0;
    const auto flushPlain = [&](size_t end) {
        m_out.append(utf8.data() + plainStart, qsizetype(end - plainStart));
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80 && m_unicode == Unicode::escaped) {
            const int length = sequenceLength(byte);
            // An invalid lead or a sequence cut off at the end is skipped but stays inside the
            // plain run, so it is copied raw.
            if (length == 0 || i + length > utf8.size()) {
                // Not UTF-8: kept as it is, as the panel's own data would be.
                ++i;
                continue;
            }
            flushPlain(i);
            // The mask keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4;
            // each continuation byte then adds its low six bits.
            char32_t code = byte & (0x7F >> length);
            for (int k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            if (code >= 0x10000) {
                code -= 0x10000;
                appendUnicodeEscape(m_out, 0xD800 + (code >> 10));
                appendUnicodeEscape(m_out, 0xDC00 + (code & 0x3FF));
            } else {
                appendUnicodeEscape(m_out, code);
            }
            i += length;
            plainStart = i;
            continue;
        }
        const char* escape = nullptr;
        switch (byte) {
        case '"':
            escape = "\\\"";
            break;
        case '\\':
            escape = "\\\\";
            break;
        case '/':
            escape = "\\/";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        case '\t':
            escape = "\\t";
            break;
        default:
            break;
        }
        if (escape) {
            flushPlain(i);
            m_out.append(escape, 2);
            plainStart = ++i;
        } else if (byte < 0x20) {
            flushPlain(i);
            appendUnicodeEscape(m_out, byte);
            plainStart = ++i;
        } else {
            ++i;
        }
    }
    flushPlain(utf8.size());
}

} // namespace kavo::panel
