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
    // Only the member that `type` names is set: a small value keeps gathering the fields of
    // many records cheap.
    union {
        std::string_view text{};
        std::int64_t signedValue;
        std::uint64_t unsignedValue;
        double numberValue;
        bool booleanValue;
    };

    static JsonScalar string(std::string_view v) { return JsonScalar(Type::string, v); }
    static JsonScalar integer(std::int64_t v) {
        JsonScalar value(Type::signedInteger);
        value.signedValue = v;
        return value;
    }
    static JsonScalar unsignedInteger(std::uint64_t v) {
        JsonScalar value(Type::unsignedInteger);
        value.unsignedValue = v;
        return value;
    }
    static JsonScalar number(double v) {
        JsonScalar value(Type::number);
        value.numberValue = v;
        return value;
    }
    static JsonScalar boolean(bool v) {
        JsonScalar value(Type::boolean);
        value.booleanValue = v;
        return value;
    }
    static JsonScalar null() { return JsonScalar(Type::null); }
    static JsonScalar container() { return JsonScalar(Type::container); }

    JsonScalar() = default;

    bool isInteger() const { return type == Type::signedInteger || type == Type::unsignedInteger; }

private:
    explicit JsonScalar(Type t, std::string_view v = {})
        : type(t)
        , text(v) {}
};

} // namespace kavo
