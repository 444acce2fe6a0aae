#include "model/Utf8Repair.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(Utf8Repair, ReplacesEachMaximalIllFormedSubpart) {
    const QByteArray r = "\xEF\xBF\xBD";
    struct Case {
        QByteArray input;
        QByteArray expected;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A", "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A"}, // عربي
        {"\xF0\x9F\x8E\xAC", "\xF0\x9F\x8E\xAC"},                                 // 4 bytes
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC3", r}, // truncated at the end
        {"\xE2\x82"
         "x",
         r + "x"}, // one replacement for the subpart
        {"\xF0\x9F\x8E"
         "x",
         r + "x"},
        {"\x80\x80", r + r},                 // lone continuation bytes
        {"\xC0\xAF", r + r},                 // overlong form
        {"\xED\xA0\x80", r + r + r},         // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // beyond U+10FFFF
        {"\xE0\x80\xAF", r + r + r},
        {QByteArray("\0x", 2), QByteArray("\0x", 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(repairUtf8(c.input), c.expected) << c.input.toHex().toStdString();
}

} // namespace
} // namespace kavo
