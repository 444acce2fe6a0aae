#pragma once

#include <QByteArray>
#include <string_view>
#include <vector>

namespace kavo::panel {

// Appends JSON text to a byte array, the way the panel's PHP side prints it: slashes escaped
// as "\/", and optionally every non-ASCII character as \uXXXX. Fast enough for the large
// catalogue, where a document tree would cost more than the text.
class JsonWriter {
public:
    enum class Unicode { raw, escaped };

    explicit JsonWriter(QByteArray& out, Unicode unicode = Unicode::raw);

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view utf8);
    JsonWriter& number(qint64 value);
    JsonWriter& number(double value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    template <typename Value>
    JsonWriter& field(std::string_view name, const Value& value) {
        key(name);
        return write(value);
    }
    JsonWriter& nullField(std::string_view name) { return key(name).null(); }

private:
    JsonWriter& write(std::string_view value) { return string(value); }
    JsonWriter& write(const char* value) { return string(value); }
    JsonWriter& write(const QByteArray& value) {
        return string({value.data(), size_t(value.size())});
    }
    JsonWriter& write(int value) { return number(qint64(value)); }
    JsonWriter& write(qint64 value) { return number(value); }
    JsonWriter& write(double value) { return number(value); }
    JsonWriter& write(bool value) { return boolean(value); }

    void beforeValue();
    void escapeInto(std::string_view utf8);

    QByteArray& m_out;
    Unicode m_unicode;
    // One entry per open container: whether it already holds an element.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
};

} // namespace kavo::panel
