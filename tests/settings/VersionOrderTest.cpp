/*
 * Table-driven check of isNewerVersion: each case pairs a candidate with an installed version and
 * gives the expected answer.
 */
#include "settings/VersionOrder.h"

#include <QString>
#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(VersionOrder, ComparesNumericPartsWithMissingOnesAsZero) {
    struct Case {
        const char* candidate;
        const char* installed;
        bool newer;
    };
    // The cases pin down numeric rather than textual order ("1.10" beats "1.9"), trailing zeros
    // counting as equal, and non-numeric, empty, negative and overflowing parts.
    const Case cases[] = {
        {"1.2.1", "1.2", true},  {"1.2.0", "1.2", false},
        {"1.2", "1.2.0", false}, {"1.10", "1.9", true},
        {"1.9", "1.10", false},  {"2", "2.0", false},
        {"1.0.a", "1.0", false}, {"1.0.1", "1.0.a", true},
        {"1..2", "1.1", true},   {"", "1.0", false},
        {"0.0.1", "", true},     {"v2", "1", false},
        {"1.0", "1.0", false},   {"10", "9.99.99", true},
        {"-1", "0", false},      {"99999999999999999999", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNewerVersion(QString(c.candidate), QString(c.installed)), c.newer)
            << c.candidate << " vs " << c.installed;
}

} // namespace
} // namespace kavo
