#pragma once

#include <cstdint>
#include <string_view>

namespace kavo {

// One JSON value as the lenient readers see it, independent of the JSON parser that produced
// it. Containers carry no content: no reader accepts them. Strings are UTF-8 views that live
// as long as the parsed document.
struct JsonScalar {
    enum class Type {
        absent,
        null,
        string,
        signedInteger,
        unsignedInteger,
        number,
        boolean,
        container
    };

    Type type = Type::absent;
    std::string_view text;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double numberValue = 0;
    bool booleanValue = false;

    static JsonScalar string(std::string_view v) { return {Type::string, v}; }
    static JsonScalar integer(std::int64_t v) { return {Type::signedInteger, {}, v}; }
    static JsonScalar unsignedInteger(std::uint64_t v) { return {Type::unsignedInteger, {}, 0, v}; }
    static JsonScalar number(double v) { return {Type::number, {}, 0, 0, v}; }
    static JsonScalar boolean(bool v) { return {Type::boolean, {}, 0, 0, 0, v}; }
    static JsonScalar null() { return {Type::null, {}}; }
    static JsonScalar container() { return {Type::container, {}}; }

    bool isInteger() const { return type == Type::signedInteger || type == Type::unsignedInteger; }
};

} // namespace kavo
