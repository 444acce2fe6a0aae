/*
 * Pins the shared reading rules of configValues through one table. Each ValueCase puts a JSON
 * value under the key v and states what text, flag and integer must yield, an absent optional
 * meaning the caller's fallback. objectWith builds the object, and the parameterized test checks
 * all three readers on it. The flag is read twice with opposite fallbacks, so a fallback cannot
 * pass for a real reading. Separate tests cover the first-key-wins rule of text and the parsing of
 * links.
 */
#include "settings/ConfigValues.h"

#include "QtPrinters.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace kavo {
namespace {

// The value of one member, written as JSON; "missing" leaves the member out.
struct ValueCase {
    const char* json;
    std::optional<QString> text;   // absent: the fallback
    std::optional<bool> flag;      // absent: the fallback
    std::optional<qint64> integer; // absent: the fallback
};

// Null, arrays and objects give no flag, but empty text gives false. Text is true only for words
// like yes, on, true or 1, and any nonzero number is true. Integers need plain signed decimal
// text, and numbers truncate toward zero, -4.9 giving -4. Values beyond the 64-bit range, written
// as text or as 1e300, give the fallback.
const ValueCase valueCases[] = {
    {"missing", std::nullopt, std::nullopt, std::nullopt},
    {"null", std::nullopt, std::nullopt, std::nullopt},
    {R"("")", std::nullopt, false, std::nullopt},
    {R"("no")", "no", false, std::nullopt},
    {R"("YES")", "YES", true, std::nullopt},
    {R"("yes")", "yes", true, std::nullopt},
    {R"("On")", "On", true, std::nullopt},
    {R"("TRUE")", "TRUE", true, std::nullopt},
    {R"("1")", "1", true, 1},
    {R"("0")", "0", false, 0},
    {R"("2")", "2", false, 2},
    {R"("45")", "45", false, 45},
    {R"("-7")", "-7", false, -7},
    {R"("+7")", "+7", false, 7},
    {R"(" 45")", " 45", false, std::nullopt},
    {R"("4.5")", "4.5", false, std::nullopt},
    {R"("1e3")", "1e3", false, std::nullopt},
    {R"("abc")", "abc", false, std::nullopt},
    {R"("99999999999999999999")", "99999999999999999999", false, std::nullopt},
    {R"("  ")", "  ", false, std::nullopt},
    {"45", "45", true, 45},
    {"0", "0", false, 0},
    {"-0.5", "-0.5", true, 0},
    {"4.9", "4.9", true, 4},
    {"-4.9", "-4.9", true, -4},
    {"12.0", "12", true, 12},
    {"9007199254740993", "9007199254740993", true, 9007199254740993},
    {"1e300", "1e+300", true, std::nullopt},
    {"true", "true", true, std::nullopt},
    {"false", "false", false, std::nullopt},
    {"[]", "[]", std::nullopt, std::nullopt},
    {R"([1,"a"])", R"([1,"a"])", std::nullopt, std::nullopt},
    {R"({"a":1})", R"({"a":1})", std::nullopt, std::nullopt},
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.json;
}

QJsonObject objectWith(const char* json) {
    if (QByteArrayView(json) == "missing")
        return {};
    // Wrapping the value as member v gives every row, scalar or not, a containing object to read
    // from.
    return QJsonDocument::fromJson(QByteArray(R"({"v":)") + json + '}').object();
}

class ConfigValueRules : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConfigValueRules, ReadTextsFlagsAndIntegersAlike) {
    const ValueCase& c = GetParam();
    const QJsonObject object = objectWith(c.json);
    // Guards against a row whose JSON fails to parse, which would otherwise silently repeat the
    // missing case.
    ASSERT_TRUE(QByteArrayView(c.json) == "missing" || object.contains("v"));
    EXPECT_EQ(configValues::text(object, {"v"}, "fallback"), c.text.value_or("fallback"));
    EXPECT_EQ(configValues::flag(object, "v", false), c.flag.value_or(false));
    // Reading with true as the fallback exposes rows where false only appeared because it was the
    // fallback.
    EXPECT_EQ(configValues::flag(object, "v", true), c.flag.value_or(true));
    EXPECT_EQ(configValues::integer(object, "v", 30), c.integer.value_or(30));
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigValueRules, ::testing::ValuesIn(valueCases));

TEST(ConfigValues, TextTakesTheFirstKeyThatYieldsAValue) {
    const auto object =
        QJsonDocument::fromJson(R"({"a":"","b":null,"c":0,"d":"later","e":"first","f":"second"})")
            .object();
    // Empty text, null and a missing key are skipped, but a number yields its text, so c stops the
    // search before d.
    EXPECT_EQ(configValues::text(object, {"a", "b", "missing", "d"}, "x"), "later");
    EXPECT_EQ(configValues::text(object, {"a", "c", "d"}, "x"), "0");
    EXPECT_EQ(configValues::text(object, {"e", "f"}, "x"), "first");
    EXPECT_EQ(configValues::text(object, {"a", "b"}, "x"), "x");
}

TEST(ConfigValues, LinksParseOrAreNothing) {
    EXPECT_EQ(configValues::link("https://t.me/kavo"), QUrl("https://t.me/kavo"));
    EXPECT_TRUE(configValues::link("https://مثال.com/قناة"));
    EXPECT_FALSE(configValues::link(""));
    EXPECT_FALSE(configValues::link("not a url"));
    EXPECT_FALSE(configValues::link("http://host/%zz"));
}

} // namespace
} // namespace kavo
