#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace kavo::panel {

// A single "Range: bytes=..." request against a body of known size.
struct ByteRange {
    enum class Kind {
        whole,         // no usable range: send everything with 200
        part,          // send bytes [first, last] with 206
        unsatisfiable, // 416
    };
    Kind kind = Kind::whole;
    qint64 first = 0;
    qint64 last = 0;

    qint64 length() const { return last - first + 1; }

    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// Several ranges in one header, or one that cannot be read, count as no range: the whole
// body is a valid answer to both.
ByteRange parseByteRange(QByteArrayView header, qint64 size);

} // namespace kavo::panel
