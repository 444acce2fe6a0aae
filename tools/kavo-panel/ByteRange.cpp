/*
 * Reads one HTTP "bytes=" range against a body of known size into a ByteRange: a part to send with
 * 206, an unsatisfiable range for 416, or the whole body for anything it cannot or will not read.
 */
#include "ByteRange.h"

#include <QByteArray>
#include <optional>

namespace kavo::panel {
namespace {

// At most 18 digits, so value * 10 cannot overflow qint64; signs, spaces and other characters give
// no value.
std::optional<qint64> digits(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

ByteRange parseByteRange(QByteArrayView header, qint64 size) {
    const QByteArrayView trimmed = header.trimmed();
    // A list of ranges is answered with the whole body rather than several parts.
    if (!trimmed.startsWith("bytes=") || trimmed.contains(','))
        return {};
    const QByteArrayView spec = trimmed.sliced(6).trimmed();
    const qsizetype dash = spec.indexOf('-');
    if (dash < 0)
        return {};
    const QByteArrayView from = spec.first(dash).trimmed();
    const QByteArrayView to = spec.sliced(dash + 1).trimmed();

    ByteRange range;
    if (from.isEmpty()) {
        // "-N": the last N bytes.
        const auto suffix = digits(to);
        if (!suffix)
            return {};
        // "-0" asks for nothing, and an empty body has no last bytes.
        if (*suffix == 0 || size == 0)
            return {ByteRange::Kind::unsatisfiable};
        // For size 1000, "-200" gives 800..999 and "-5000" gives 0..999.
        range.first = std::max<qint64>(0, size - *suffix);
        range.last = size - 1;
    } else {
        const auto first = digits(from);
        // For an open end ("500-") `last` borrows `first` only to pass the order check.
        const auto last = to.isEmpty() ? std::optional<qint64>(first) : digits(to);
        if (!first || !last || *last < *first)
            return {};
        if (*first >= size)
            return {ByteRange::Kind::unsatisfiable};
        range.first = *first;
        // For size 1000, "500-2000" is clipped to 500..999, while "1000-" was refused above.
        range.last = to.isEmpty() ? size - 1 : std::min(*last, size - 1);
    }
    range.kind = ByteRange::Kind::part;
    return range;
}

} // namespace kavo::panel
