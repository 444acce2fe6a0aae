#include "model/LenientReaders.h"

#include "QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace kavo {
namespace {

struct ReaderCase {
    const char* label;
    JsonScalar value;
    std::optional<QString> text;
    std::optional<qint64> integer;
    std::optional<double> number;
    bool flag;
};

const ReaderCase readerCases[] = {
    {"text 7.5", JsonScalar::string("7.5"), "7.5", std::nullopt, 7.5, false},
    {"empty text", JsonScalar::string(""), std::nullopt, std::nullopt, std::nullopt, false},
    {"text 12", JsonScalar::string("12"), "12", 12, 12.0, false},
    {"text 1", JsonScalar::string("1"), "1", 1, 1.0, true},
    {"text 0", JsonScalar::string("0"), "0", 0, 0.0, false},
    {"text -3", JsonScalar::string("-3"), "-3", -3, -3.0, false},
    {"text +5", JsonScalar::string("+5"), "+5", 5, 5.0, false},
    {"text +-5", JsonScalar::string("+-5"), "+-5", std::nullopt, std::nullopt, false},
    {"text 12.0", JsonScalar::string("12.0"), "12.0", std::nullopt, 12.0, false},
    {"text 101.9", JsonScalar::string("101.9"), "101.9", std::nullopt, 101.9, false},
    {"text with leading space", JsonScalar::string(" 7"), " 7", std::nullopt, std::nullopt, false},
    {"text with trailing space", JsonScalar::string("7.5 "), "7.5 ", std::nullopt, std::nullopt,
     false},
    {"text with leading tab", JsonScalar::string("\t7"), "\t7", std::nullopt, std::nullopt, false},
    {"text 1e3", JsonScalar::string("1e3"), "1e3", std::nullopt, 1000.0, false},
    {"text n/a", JsonScalar::string("n/a"), "n/a", std::nullopt, std::nullopt, false},
    {"text yes", JsonScalar::string("yes"), "yes", std::nullopt, std::nullopt, false},
    {"text true", JsonScalar::string("true"), "true", std::nullopt, std::nullopt, false},
    {"hexadecimal text", JsonScalar::string("0x10"), "0x10", std::nullopt, 16.0, false},
    {"text beyond 64 bits", JsonScalar::string("9223372036854775808"), "9223372036854775808",
     std::nullopt, 9223372036854775808.0, false},
    {"text with NUL", JsonScalar::string(std::string_view("7\0", 2)), QString::fromUtf8("7\0", 2),
     std::nullopt, std::nullopt, false},
    {"integer 7", JsonScalar::integer(7), "7", 7, 7.0, false},
    {"integer 1", JsonScalar::integer(1), "1", 1, 1.0, true},
    {"integer 2", JsonScalar::integer(2), "2", 2, 2.0, false},
    {"integer -12", JsonScalar::integer(-12), "-12", -12, -12.0, false},
    {"number 4.5", JsonScalar::number(4.5), "4.5", 4, 4.5, false},
    {"number 0.1", JsonScalar::number(0.1), "0.1", 0, 0.1, false},
    {"number 101.9", JsonScalar::number(101.9), "101.9", 101, 101.9, false},
    {"number -7.9", JsonScalar::number(-7.9), "-7.9", -7, -7.9, false},
    {"number 1.0", JsonScalar::number(1.0), "1", 1, 1.0, true},
    {"number 1e300", JsonScalar::number(1e300), "1e+300", std::nullopt, 1e300, false},
    {"unsigned beyond the signed range", JsonScalar::unsignedInteger(18446744073709551615ull),
     "18446744073709551615", std::nullopt, 18446744073709551615.0, false},
    {"boolean true", JsonScalar::boolean(true), "1", std::nullopt, std::nullopt, false},
    {"boolean false", JsonScalar::boolean(false), "0", std::nullopt, std::nullopt, false},
    {"null", JsonScalar::null(), std::nullopt, std::nullopt, std::nullopt, false},
    {"container", JsonScalar::container(), std::nullopt, std::nullopt, std::nullopt, false},
    {"missing", JsonScalar{}, std::nullopt, std::nullopt, std::nullopt, false},
};

class LenientReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LenientReaders, ReadEachJsonValueAsDocumented) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(lenientString(c.value), c.text);
    EXPECT_EQ(lenientInt(c.value), c.integer);
    EXPECT_EQ(lenientDouble(c.value), c.number);
    EXPECT_EQ(lenientFlag(c.value), c.flag);
}

INSTANTIATE_TEST_SUITE_P(Table, LenientReaders, ::testing::ValuesIn(readerCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(LenientReadersLimits, IntegerTextBoundsAreTheSignedRange) {
    EXPECT_EQ(lenientInt(JsonScalar::string("9223372036854775807")), 9223372036854775807LL);
    EXPECT_EQ(lenientInt(JsonScalar::string("-9223372036854775808")),
              std::numeric_limits<qint64>::min());
    EXPECT_EQ(lenientInt(JsonScalar::string("-")), std::nullopt);
    EXPECT_EQ(lenientInt(JsonScalar::string("+")), std::nullopt);
}

TEST(LenientReadersLimits, NumbersThatCannotBeIntegersAreAbsent) {
    EXPECT_EQ(lenientInt(JsonScalar::number(9.3e18)), std::nullopt);
    EXPECT_EQ(lenientInt(JsonScalar::number(-9.3e18)), std::nullopt);
    EXPECT_EQ(lenientInt(JsonScalar::number(std::nan(""))), std::nullopt);
    EXPECT_EQ(lenientInt(JsonScalar::number(-9223372036854775808.0)),
              std::numeric_limits<qint64>::min());
}

TEST(LenientReadersLimits, NonIntegerTextReadsBackToTheSameNumber) {
    for (double value : {0.1, 1.0 / 3.0, 123456.789, 5e-324, -2.5e-10}) {
        const auto text = lenientString(JsonScalar::number(value));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->toDouble(), value) << text->toStdString();
    }
}

} // namespace
} // namespace kavo
