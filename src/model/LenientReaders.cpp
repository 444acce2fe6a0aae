/*
 * Implements the lenient readers on JsonScalar: each switches on the scalar's type, converts what
 * it can into a QString, integer or double, and returns absent otherwise. Integer and floating
 * text goes through std::from_chars first, and floating text that from_chars refuses is retried
 * with strtod_l in the POSIX locale, so the process locale never changes a result.
 */
#include "LenientReaders.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace kavo {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString shortestDecimal(double value) {
    std::array<char, 32> buffer{};
    // Without a format argument to_chars writes the shortest text that reads back to the same
    // double, e.g. 2.5 as "2.5"; 32 bytes hold any such form.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

bool startsWithSpaceOrNul(std::string_view text) {
    // Callers pass non-empty text. strtod would skip leading spaces, so such text is refused
    // before it reaches the fallback.
    switch (text.front()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case '\0':
        return true;
    default:
        return false;
    }
}

// strtod in the POSIX locale accepts more forms than from_chars (a leading "+", hexadecimal
// literals); it needs a terminated copy of the text.
std::optional<double> parseWithStrtod(std::string_view text) {
    // Created once, on the first call, and kept for the process.
    static const locale_t posix = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string copy(text);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, posix);
    // Trailing text refuses the value: "2.5kg" stops at "k", and an embedded NUL stops strtod
    // before the copy's end.
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseFloatingLiteral(std::string_view text) {
    if (text.empty() || startsWithSpaceOrNul(text))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
        return value;
    // For example, "+2.5" is refused by from_chars but read as 2.5 here.
    return parseWithStrtod(text);
}

std::optional<qint64> truncateToInteger(double value) {
    // 2^63 is exactly representable; every double below it in magnitude truncates into range.
    constexpr double limit = 9223372036854775808.0;
    // NaN and infinities are absent; -2^63 itself is kept, since only values below it are refused.
    if (!std::isfinite(value) || value >= limit || value < -limit)
        return std::nullopt;
    // Truncation goes toward zero: 3.9 gives 3 and -3.9 gives -3.
    return qint64(std::trunc(value));
}

} // namespace

std::optional<qint64> parseStrictInteger(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // from_chars reads a leading "-" but not "+", so "+" is stripped by hand, and "+-5" is
    // refused.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    qint64 value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // A value beyond 64 bits reports out of range, and a space or trailing character leaves ptr
    // short of the end; both give absent.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<QString> lenientString(const JsonScalar& value) {
    switch (value.type) {
    case JsonScalar::Type::string:
        if (value.text.empty())
            return std::nullopt;
        return fromUtf8(value.text);
    case JsonScalar::Type::signedInteger:
        return QString::number(value.signedValue);
    case JsonScalar::Type::unsignedInteger:
        return QString::number(value.unsignedValue);
    case JsonScalar::Type::number:
        return shortestDecimal(value.numberValue);
    case JsonScalar::Type::boolean:
        return value.booleanValue ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return std::nullopt;
    }
}

std::optional<qint64> lenientInt(const JsonScalar& value) {
    switch (value.type) {
    case JsonScalar::Type::signedInteger:
        return value.signedValue;
    case JsonScalar::Type::unsignedInteger:
        // A JSON integer beyond the signed range: read as the number it is, which does not fit.
        return truncateToInteger(double(value.unsignedValue));
    case JsonScalar::Type::string:
        // Strict: "7" gives 7, but "7.0" or " 7" gives absent.
        return parseStrictInteger(value.text);
    case JsonScalar::Type::number:
        return truncateToInteger(value.numberValue);
    default:
        return std::nullopt;
    }
}

std::optional<double> lenientDouble(const JsonScalar& value) {
    switch (value.type) {
    case JsonScalar::Type::signedInteger:
        return double(value.signedValue);
    case JsonScalar::Type::unsignedInteger:
        return double(value.unsignedValue);
    case JsonScalar::Type::number:
        return value.numberValue;
    case JsonScalar::Type::string:
        return parseFloatingLiteral(value.text);
    default:
        return std::nullopt;
    }
}

bool lenientFlag(const JsonScalar& value) {
    // A JSON boolean is not read by lenientInt, so true gives false here; 1, "1" and 1.7 give
    // true.
    return lenientInt(value) == 1;
}

} // namespace kavo
