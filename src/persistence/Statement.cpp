/*
 * Wraps one prepared SQLite statement and turns failed results into exceptions.
 */
#include "Statement.h"

#include <SQLiteCpp/Exception.h>

namespace kavo::db {

Statement::Statement(Connection& db, const std::string& text)
    : m_db(db.getHandle()) {
    // The length includes the terminating zero, so SQLite knows the text is zero-terminated.
    const int result =
        sqlite3_prepare_v2(m_db, text.c_str(), int(text.size() + 1), &m_statement, nullptr);
    if (result != SQLITE_OK)
        throw SQLite::Exception(m_db, result);
}

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

bool Statement::step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // The statement is reset before the throw so that it can be bound and run again.
    sqlite3_reset(m_statement);
    throw SQLite::Exception(m_db, result);
}

void Statement::run() {
    while (step()) {
    }
    sqlite3_reset(m_statement);
}

} // namespace kavo::db
