#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <sqlite3.h>
#include <variant>

// Moving values between records and SQLite statements. Texts travel as UTF-16, which SQLite
// converts itself, so no intermediate copy is made on either side.

namespace kavo::db {

// One value a filter compares a column with.
using SqlValue = std::variant<qint64, double, QString>;

// Binds a record's fields to a statement's parameters, in order from the first.
class Binder {
public:
    explicit Binder(sqlite3_stmt* statement)
        : m_statement(statement) {}

    template <typename... Fields>
    void operator()(const Fields&... fields) requires(sizeof...(Fields) > 1) {
        ((*this)(fields), ...);
    }

    // Texts are not copied: they must stay alive until the statement has run.
    void operator()(const QString& text);
    void operator()(qint64 number);
    void operator()(double number);
    void operator()(bool flag);
    void operator()(const QDateTime& date);
    void operator()(const SqlValue& value);
    template <typename T>
    void operator()(const std::optional<T>& value) {
        if (value)
            (*this)(*value);
        else
            sqlite3_bind_null(m_statement, m_index++);
    }

private:
    sqlite3_stmt* m_statement;
    int m_index = 1;
};

// Reads a row's columns into a record's fields, in order from the first.
class RowReader {
public:
    explicit RowReader(sqlite3_stmt* statement)
        : m_statement(statement) {}

    template <typename... Fields>
    void operator()(Fields&... fields) requires(sizeof...(Fields) > 1) {
        ((*this)(fields), ...);
    }

    void operator()(QString& text);
    void operator()(qint64& number);
    void operator()(double& number);
    void operator()(bool& flag);
    void operator()(QDateTime& date);
    template <typename T>
    void operator()(std::optional<T>& value) {
        if (sqlite3_column_type(m_statement, m_column) == SQLITE_NULL) {
            value.reset();
            ++m_column;
            return;
        }
        (*this)(value.emplace());
    }

private:
    sqlite3_stmt* m_statement;
    int m_column = 0;
};

} // namespace kavo::db
