#pragma once

#include "SqlValues.h"
#include "Statement.h"

#include <QList>
#include <optional>
#include <string>
#include <string_view>

// The record operations every store uses, for any record type of DatabaseRecords.h. Each runs
// inside the caller's transaction and throws SQLite::Exception on failure.

namespace kavo::db {

// Column equality in a WHERE clause.
struct Where {
    const char* column;
    SqlValue value;
};

enum class OnConflict {
    skip, // a row with the same primary key exists: keep it, drop the new one silently
    fail, // ... : the insert fails
};

namespace sql {

std::string quoted(const char* name);
std::string whereClause(const QList<Where>& where);
void bindWhere(sqlite3_stmt* statement, const QList<Where>& where);

template <typename Record>
std::string columnList() {
    std::string text;
    for (const char* column : Record::columns)
        text += (text.empty() ? "" : ", ") + quoted(column);
    return text;
}

template <typename Record>
QList<Where> keyFilter(const QList<SqlValue>& key) {
    QList<Where> where;
    for (qsizetype i = 0; i < key.size() && i < qsizetype(Record::primaryKey.size()); ++i)
        where.append({Record::primaryKey[size_t(i)], key[i]});
    return where;
}

template <typename Record>
std::string insertText(OnConflict policy) {
    std::string values;
    for (size_t i = 0; i < Record::columns.size(); ++i)
        values += i == 0 ? "?" : ", ?";
    std::string text = "INSERT INTO " + quoted(Record::table) + " (" + columnList<Record>() +
                       ") VALUES (" + values + ")";
    if (policy == OnConflict::skip)
        text += " ON CONFLICT DO NOTHING";
    return text;
}

// Insert, or update every other column of the row with the same primary key.
template <typename Record>
std::string saveText() {
    std::string key;
    for (const char* column : Record::primaryKey)
        key += (key.empty() ? "" : ", ") + quoted(column);
    std::string updates;
    for (const char* name : Record::columns) {
        bool isKey = false;
        for (const char* column : Record::primaryKey)
            isKey = isKey || std::string_view(column) == name;
        if (isKey)
            continue;
        const std::string column = quoted(name);
        updates += (updates.empty() ? "" : ", ") + column + " = excluded." + column;
    }
    return insertText<Record>(OnConflict::fail) + " ON CONFLICT (" + key + ") DO " +
           (updates.empty() ? "NOTHING" : "UPDATE SET " + updates);
}

} // namespace sql

// Hands each matching row to `consume` as a record, in `orderBy` order when given.
template <typename Record, typename Consume>
void forEachRow(Connection& db, const QList<Where>& where, const char* orderBy, Consume&& consume) {
    std::string text = "SELECT " + sql::columnList<Record>() + " FROM " +
                       sql::quoted(Record::table) + sql::whereClause(where);
    if (orderBy)
        text += " ORDER BY " + sql::quoted(orderBy);
    Statement statement(db, text);
    sql::bindWhere(statement.handle(), where);
    while (statement.step()) {
        Record record;
        RowReader row(statement.handle());
        Record::fields(record, row);
        consume(std::move(record));
    }
}

template <typename Record>
QList<Record> fetchAll(Connection& db, const QList<Where>& where = {},
                       const char* orderBy = nullptr) {
    QList<Record> records;
    forEachRow<Record>(db, where, orderBy,
                       [&records](Record&& record) { records.append(std::move(record)); });
    return records;
}

template <typename Record>
std::optional<Record> fetchOne(Connection& db, const QList<SqlValue>& key) {
    const QList<Record> found = fetchAll<Record>(db, sql::keyFilter<Record>(key));
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// Whether no row matches.
template <typename Record>
bool isEmpty(Connection& db, const QList<Where>& where = {}) {
    Statement statement(db, "SELECT 1 FROM " + sql::quoted(Record::table) +
                                sql::whereClause(where) + " LIMIT 1");
    sql::bindWhere(statement.handle(), where);
    return !statement.step();
}

// One statement prepared once and run for many records, as a catalogue's rows are written.
template <typename Record>
class RecordWriter {
public:
    RecordWriter(Connection& db, const std::string& text)
        : m_statement(db, text) {}

    void operator()(const Record& record) {
        Binder binder(m_statement.handle());
        Record::fields(record, binder);
        m_statement.run();
    }

private:
    Statement m_statement;
};

template <typename Record>
RecordWriter<Record> inserter(Connection& db, OnConflict policy) {
    return RecordWriter<Record>(db, sql::insertText<Record>(policy));
}

template <typename Record>
RecordWriter<Record> saver(Connection& db) {
    return RecordWriter<Record>(db, sql::saveText<Record>());
}

template <typename Record>
void insert(Connection& db, const Record& record, OnConflict policy) {
    inserter<Record>(db, policy)(record);
}

// Updates the row with the record's primary key, or inserts it when there is none.
template <typename Record>
void save(Connection& db, const Record& record) {
    saver<Record>(db)(record);
}

// Every row that matches, or every row of the table when `where` is empty.
template <typename Record>
void deleteAll(Connection& db, const QList<Where>& where = {}) {
    Statement statement(db, "DELETE FROM " + sql::quoted(Record::table) + sql::whereClause(where));
    sql::bindWhere(statement.handle(), where);
    statement.run();
}

template <typename Record>
void deleteOne(Connection& db, const QList<SqlValue>& key) {
    deleteAll<Record>(db, sql::keyFilter<Record>(key));
}

} // namespace kavo::db
