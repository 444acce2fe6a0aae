#pragma once

#include "JsonScalar.h"

#include <QString>
#include <optional>

// The four tolerant readers every panel field goes through. They never fail: a value they
// cannot read is absent, and the record applies its fallback. A JSON string is never read as
// a number or a number as a string, except where a reader says so explicitly.

namespace kavo {

// A non-empty string as is; an integer in decimal; another number in its shortest round-trip
// form; a boolean as "1" or "0".
std::optional<QString> lenientString(const JsonScalar& value);

// An integer; a string that is exactly a base-10 64-bit integer with optional sign; another
// number truncated toward zero (absent when it does not fit).
std::optional<qint64> lenientInt(const JsonScalar& value);

// Any number; a string that is one complete floating-point literal in the POSIX locale.
std::optional<double> lenientDouble(const JsonScalar& value);

// True exactly when the lenient integer is 1.
bool lenientFlag(const JsonScalar& value);

// Base-10 integer text with optional sign, no spaces, within 64 bits (season keys use it too).
std::optional<qint64> parseStrictInteger(std::string_view text);

} // namespace kavo
