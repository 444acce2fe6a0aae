#pragma once

#include <QString>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace kavo::bench {

// Binds values to a statement's parameters in order, through SQLite's own calls.
class RawBinder {
public:
    explicit RawBinder(sqlite3_stmt* statement)
        : m_statement(statement) {}

    template <typename... Values>
    void operator()(const Values&... values) {
        (bind(values), ...);
    }

private:
    void bind(const QString& text) {
        sqlite3_bind_text16(m_statement, m_index++, text.utf16(), int(text.size() * 2),
                            SQLITE_STATIC);
    }
    void bind(qint64 number) { sqlite3_bind_int64(m_statement, m_index++, number); }
    void bind(double number) { sqlite3_bind_double(m_statement, m_index++, number); }
    void bind(bool flag) { sqlite3_bind_int(m_statement, m_index++, flag ? 1 : 0); }
    template <typename T>
    void bind(const std::optional<T>& value) {
        if (value)
            bind(*value);
        else
            sqlite3_bind_null(m_statement, m_index++);
    }

    sqlite3_stmt* m_statement;
    int m_index = 1;
};

// Exits with SQLite's message when the statement does not prepare.
sqlite3_stmt* prepare(sqlite3* db, const std::string& text);

// The raw catalogue load: every value of every row of the server's catalogue read back
// through the indexes, nothing built from them; inside the caller's read transaction, as the
// store's reads are. Returns a sum of what it read, for the caller to keep.
size_t rawSelect(sqlite3* db, const QString& serverID);

} // namespace kavo::bench
