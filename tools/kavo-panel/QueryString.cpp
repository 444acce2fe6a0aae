/*
 * Decodes query strings and form bodies. percentDecode turns %XX (and, if asked, "+") into bytes.
 * Query::parse splits on "&" and "=" and reads each decoded side as UTF-8. value searches from the
 * end, so later items win.
 */
#include "QueryString.h"

namespace kavo::panel {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray percentDecode(QByteArrayView text, bool plusIsSpace) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both following characters must be hex, so "a%2Fb+c" becomes "a/b c", while "%zz" and a
        // trailing "%2" pass through unchanged.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out.append(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.append(' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

Query Query::parse(QByteArrayView text) {
    Query query;
    for (const auto& part : QByteArray::fromRawData(text.data(), text.size()).split('&')) {
        // Empty parts, as in "a=1&&b=2" or after a trailing "&", are skipped.
        if (part.isEmpty())
            continue;
        const QByteArrayView whole = part;
        const qsizetype equals = whole.indexOf('=');
        const QByteArrayView name = equals < 0 ? whole : whole.first(equals);
        // A name without "=" gets an empty value, so value() returns an empty string for it rather
        // than nothing.
        const QByteArrayView value = equals < 0 ? QByteArrayView() : whole.sliced(equals + 1);
        query.m_items.append({QString::fromUtf8(percentDecode(name, true)),
                              QString::fromUtf8(percentDecode(value, true))});
    }
    return query;
}

void Query::append(const Query& other) {
    m_items.append(other.m_items);
}

std::optional<QString> Query::value(QStringView name) const {
    // Scans backwards, so "a=1&a=2" gives "2".
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return std::nullopt;
}

} // namespace kavo::panel
