/*
 * Tests parseFaultSpec, which reads a comma-separated list of key=value items and returns a
 * variant holding either a FaultSpec or a QString error message. Each valid case builds its
 * expected FaultSpec with make, so the case names only the fields it changes from the default.
 * Each error case has a valid item put in front of the bad one, so the message must point at the
 * later item. The last test checks that appliesTo follows the only list.
 */
#include "FaultSpec.h"

#include <gtest/gtest.h>

using namespace kavo::panel;

namespace {

struct FaultCase {
    const char* spec;
    FaultSpec expected;
};

// Default-constructs a FaultSpec and hands it to the caller's lambda, so an expected value differs
// from the default only in the fields that lambda sets.
FaultSpec make(auto&& change) {
    FaultSpec spec;
    change(spec);
    return spec;
}

class FaultSpecParsing : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultSpecParsing, ReadsEveryItem) {
    const auto parsed = parseFaultSpec(QString::fromUtf8(GetParam().spec));
    // gtest evaluates the streamed message only when the assertion fails, so std::get<QString>
    // runs only when the variant really holds the error text.
    ASSERT_TRUE(std::holds_alternative<FaultSpec>(parsed))
        << std::get<QString>(parsed).toStdString();
    EXPECT_EQ(std::get<FaultSpec>(parsed), GetParam().expected);
}

using Body = FaultSpec::Body;

// An empty spec gives the default FaultSpec. Status 884 is accepted even though it is not a
// standard code, while the error cases refuse 199 and 1000.
INSTANTIATE_TEST_SUITE_P(
    Items, FaultSpecParsing,
    testing::Values(
        FaultCase{"", FaultSpec()}, FaultCase{"status=503", make([](auto& s) { s.status = 503; })},
        FaultCase{"status=884", make([](auto& s) { s.status = 884; })},
        FaultCase{"delay=250", make([](auto& s) { s.delayMs = 250; })},
        FaultCase{"stall=4000", make([](auto& s) { s.stallMs = 4000; })},
        FaultCase{"body=empty", make([](auto& s) { s.body = Body::empty; })},
        FaultCase{"body=malformed", make([](auto& s) { s.body = Body::malformed; })},
        FaultCase{"body=truncated", make([](auto& s) { s.body = Body::truncated; })},
        FaultCase{"body=object", make([](auto& s) { s.body = Body::object; })},
        FaultCase{"body=html", make([](auto& s) { s.body = Body::html; })},
        FaultCase{"body=badutf8", make([](auto& s) { s.body = Body::badUtf8; })},
        FaultCase{"body=repeated", make([](auto& s) { s.body = Body::repeated; })},
        FaultCase{"body=huge:5000000", make([](auto& s) {
                      // The number after the colon becomes hugeBytes, so "huge:5000000" sets both
                      // the body kind and the size.
                      s.body = Body::huge;
                      s.hugeBytes = 5'000'000;
                  })},
        FaultCase{"body=chunked-huge:64", make([](auto& s) {
                      // "chunked-huge" maps to Body::chunkedHuge and takes a size the same way. 64
                      // is accepted here, while the error cases refuse "huge:1".
                      s.body = Body::chunkedHuge;
                      s.hugeBytes = 64;
                  })},
        FaultCase{"badcreds=html404",
                  make([](auto& s) { s.badCredentials = BadCredentials::html404; })},
        FaultCase{"badcreds=884",
                  make([](auto& s) { s.badCredentials = BadCredentials::status884; })},
        FaultCase{
            "delay=10,body=truncated,only=get_live_streams,only=login,", make([](auto& s) {
                // A repeated only item adds to one list in the order given, and the trailing comma
                // does not count as an empty item.
                s.delayMs = 10;
                s.body = Body::truncated;
                s.only = QStringList{QStringLiteral("get_live_streams"), QStringLiteral("login")};
            })}));

class FaultSpecErrors : public testing::TestWithParam<const char*> {};

// The message names the item the parser stopped at, so a test author sees the typo.
TEST_P(FaultSpecErrors, NameTheBadItem) {
    const QString spec = QString::fromUtf8(GetParam());
    // Because of the "delay=5," prefix the bad item is the second one, so a message that named the
    // first item would fail the contains check.
    const auto parsed = parseFaultSpec(QStringLiteral("delay=5,") + spec);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    EXPECT_TRUE(std::get<QString>(parsed).contains(spec))
        << std::get<QString>(parsed).toStdString();
}

// The cases cover an unknown key, a missing value, non-numeric numbers, statuses out of range, a
// negative delay, an unknown body, huge with no size, too small a size or a bad size, a size on a
// kind that takes none, an unknown badcreds mode and an empty only.
INSTANTIATE_TEST_SUITE_P(Items, FaultSpecErrors,
                         testing::Values("colour=red", "status", "status=abc", "status=199",
                                         "status=1000", "delay=-1", "stall=soon", "body=pretty",
                                         "body=huge", "body=huge:1", "body=huge:lots",
                                         "body=tiny:10", "badcreds=500", "only="));

TEST(FaultSpecScope, OnlyLimitsTheActions) {
    // A default spec has no only list and applies to any action it is asked about. Once only is
    // set, a name outside the list is refused.
    FaultSpec spec;
    EXPECT_TRUE(spec.appliesTo(QStringLiteral("get_series")));
    spec.only = QStringList{QStringLiteral("login")};
    EXPECT_TRUE(spec.appliesTo(QStringLiteral("login")));
    EXPECT_FALSE(spec.appliesTo(QStringLiteral("get_series")));
}

} // namespace
