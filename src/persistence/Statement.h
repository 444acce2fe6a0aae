#pragma once

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <string>

namespace kavo::db {

using Connection = SQLite::Database;

// One prepared statement on a connection. Its handle is open to the binders, which pass texts
// to SQLite as they are held in memory, without a copy. Failures throw SQLite::Exception.
class Statement {
public:
    Statement(Connection& db, const std::string& text);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return m_statement; }

    // The next row: true while there is one.
    bool step();
    // Runs a statement that gives no rows, then makes it ready to run again.
    void run();

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace kavo::db
