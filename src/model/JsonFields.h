#pragma once

#include "JsonScalar.h"

#include <array>
#include <cstring>
#include <simdjson.h>
#include <string_view>

// Gathering the keys a record reads from one JSON object, from a parsed document or while
// iterating the bytes on demand. Internal to the decoding of panel answers.

namespace kavo::json {

namespace dom = simdjson::dom;
namespace ondemand = simdjson::ondemand;
using simdjson::error_code;

// Tells which of a record's keys a field is. Panels write every object of a list with the
// same keys in the same order, so the key met at the same position in the previous object is
// tried first; only a different key costs a search.
template <size_t N>
class KeyIndex {
public:
    explicit KeyIndex(const std::array<std::string_view, N>& keys)
        : m_keys(keys) {}

    // The key's index in the record's list, or -1 for a key the record does not read.
    int find(size_t position, std::string_view key) {
        if (position < m_seen.size() && m_seen[position].key == key)
            return m_seen[position].index;
        int index = -1;
        for (size_t i = 0; i < N && index < 0; ++i) {
            if (m_keys[i] == key)
                index = int(i);
        }
        if (position < m_seen.size())
            m_seen[position] = {key, index};
        return index;
    }

private:
    struct Seen {
        std::string_view key; // points into the document, which outlives the index
        int index = -1;
    };
    const std::array<std::string_view, N>& m_keys;
    std::array<Seen, 48> m_seen{};
};

// The values of the keys a record reads, in the order of its key list; keys the object
// lacks stay absent.
template <size_t N>
struct Fields {
    std::array<JsonScalar, N> values{};

    const JsonScalar& operator[](size_t index) const { return values[index]; }
};

inline JsonScalar scalarOf(const dom::element& element) {
    switch (element.type()) {
    case dom::element_type::STRING:
        return JsonScalar::string(element.get_string().value_unsafe());
    case dom::element_type::INT64:
        return JsonScalar::integer(element.get_int64().value_unsafe());
    case dom::element_type::UINT64:
        return JsonScalar::unsignedInteger(element.get_uint64().value_unsafe());
    case dom::element_type::DOUBLE:
        return JsonScalar::number(element.get_double().value_unsafe());
    case dom::element_type::BOOL:
        return JsonScalar::boolean(element.get_bool().value_unsafe());
    case dom::element_type::NULL_VALUE:
        return JsonScalar::null();
    case dom::element_type::ARRAY:
    case dom::element_type::OBJECT:
        return JsonScalar::container();
    }
    return {};
}

// From a parsed object. `elements`, when given, receives the elements themselves, for
// records that look inside a nested object.
template <size_t N>
Fields<N> gatherFields(const dom::object& object, KeyIndex<N>& index,
                       std::array<dom::element, N>* elements = nullptr) {
    Fields<N> fields;
    size_t position = 0;
    for (const dom::key_value_pair field : object) {
        const int found = index.find(position++, field.key);
        if (found < 0)
            continue;
        fields.values[size_t(found)] = scalarOf(field.value);
        if (elements)
            (*elements)[size_t(found)] = field.value;
    }
    return fields;
}

// The key as written, without copying it; a key with an escape is unescaped by the parser.
// `end` is the end of the document, which holds the key's closing quote.
inline error_code keyText(ondemand::field& field, const char* end, std::string_view& key) {
    const char* start = field.key().raw();
    const void* quote = std::memchr(start, '"', size_t(end - start));
    if (quote) {
        key = std::string_view(start, size_t(static_cast<const char*>(quote) - start));
        if (key.find('\\') == std::string_view::npos)
            return simdjson::SUCCESS;
    }
    return field.unescaped_key().get(key);
}

inline error_code scalarOf(ondemand::value value, JsonScalar& out) {
    ondemand::json_type type;
    if (const error_code error = value.type().get(type))
        return error;
    switch (type) {
    case ondemand::json_type::string: {
        std::string_view text;
        const error_code error = value.get_string().get(text);
        out = JsonScalar::string(text);
        return error;
    }
    case ondemand::json_type::number: {
        ondemand::number_type kind;
        if (const error_code error = value.get_number_type().get(kind))
            return error;
        if (kind == ondemand::number_type::signed_integer) {
            std::int64_t number = 0;
            const error_code error = value.get_int64().get(number);
            out = JsonScalar::integer(number);
            return error;
        }
        if (kind == ondemand::number_type::unsigned_integer) {
            std::uint64_t number = 0;
            const error_code error = value.get_uint64().get(number);
            out = JsonScalar::unsignedInteger(number);
            return error;
        }
        double number = 0;
        const error_code error = value.get_double().get(number);
        out = JsonScalar::number(number);
        return error;
    }
    case ondemand::json_type::boolean: {
        bool flag = false;
        const error_code error = value.get_bool().get(flag);
        out = JsonScalar::boolean(flag);
        return error;
    }
    case ondemand::json_type::null: {
        // A malformed atom such as "nul" is an error here, never an exception.
        bool isNull = false;
        if (const error_code error = value.is_null().get(isNull))
            return error;
        if (!isNull)
            return simdjson::N_ATOM_ERROR;
        out = JsonScalar::null();
        return simdjson::SUCCESS;
    }
    case ondemand::json_type::array:
    case ondemand::json_type::object:
        // Left unread: the iteration skips it.
        out = JsonScalar::container();
        return simdjson::SUCCESS;
    }
    return simdjson::INCORRECT_TYPE;
}

// While iterating an object; values of keys the record does not read are skipped unread.
template <size_t N>
error_code gatherFields(ondemand::object object, KeyIndex<N>& index, const char* end,
                        Fields<N>& fields) {
    size_t position = 0;
    for (auto entry : object) {
        ondemand::field field;
        if (const error_code error = std::move(entry).get(field))
            return error;
        std::string_view key;
        if (const error_code error = keyText(field, end, key))
            return error;
        const int found = index.find(position++, key);
        if (found < 0)
            continue;
        if (const error_code error = scalarOf(field.value(), fields.values[size_t(found)]))
            return error;
    }
    return simdjson::SUCCESS;
}

} // namespace kavo::json
