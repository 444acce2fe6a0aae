/*
 * Makes byte strings well-formed UTF-8. repairUtf8 scans the bytes and copies each well-formed run
 * in one append. Each maximal ill-formed subpart that wellFormedLength reports becomes the
 * three-byte replacement sequence. Input with no errors comes out byte for byte equal.
 */
#include "Utf8Repair.h"

namespace kavo {
namespace {

constexpr char replacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `at`, or 0 with `subpart` set to how many
// bytes form the maximal ill-formed prefix to replace.
qsizetype wellFormedLength(const unsigned char* at, qsizetype left, qsizetype& subpart) {
    const unsigned char lead = at[0];
    subpart = 1;
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0, C1 and F5 to FF never start a sequence; E0, ED, F0 and F4 narrow the second byte to
    // exclude overlong forms, surrogates and values past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        // Input that ends mid-sequence is bad: E2 82 at the end becomes one replacement, because
        // subpart already counts both bytes.
        if (i >= left)
            return 0;
        const unsigned char next = at[i];
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (next < min || next > max)
            return 0;
        // For E2 82 41, 82 passes and subpart is 2, then 41 fails: E2 82 is replaced as one unit
        // and 41 is read afresh.
        subpart = i + 1;
    }
    return length;
}

} // namespace

QByteArray repairUtf8(QByteArrayView bytes) {
    QByteArray out;
    // Headroom for a few replacements; append grows the buffer past this if more occur.
    out.reserve(bytes.size() + bytes.size() / 8 + 16);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    qsizetype runStart = 0;
    while (i < size) {
        qsizetype subpart = 1;
        const qsizetype length = wellFormedLength(data + i, size - i, subpart);
        if (length > 0) {
            i += length;
            continue;
        }
        // Flush the pending valid run before the replacement so output order follows input.
        out.append(bytes.data() + runStart, i - runStart);
        out.append(replacement, 3);
        i += subpart;
        runStart = i;
    }
    // The last valid run, which is the whole input when nothing was replaced.
    out.append(bytes.data() + runStart, size - runStart);
    return out;
}

} // namespace kavo
