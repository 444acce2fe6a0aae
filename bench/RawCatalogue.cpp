/*
 * Gives the raw catalogue floor its SQLite calls: prepare turns SQL into a statement or ends the
 * process, and rawSelect runs six catalogue queries for one server and folds every value it reads
 * into one sum.
 */
#include "RawCatalogue.h"

#include <cstdio>
#include <cstdlib>

namespace kavo::bench {

// The caller owns the returned statement and must finalize it.
sqlite3_stmt* prepare(sqlite3* db, const std::string& text) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

size_t rawSelect(sqlite3* db, const QString& serverID) {
    size_t visited = 0;
    for (
        const char* text :
        {R"(SELECT * FROM "liveChannel" WHERE "serverID" = ? ORDER BY "sortIndex")",
         R"(SELECT * FROM "movie" WHERE "serverID" = ? ORDER BY "sortIndex")",
         R"(SELECT * FROM "series" WHERE "serverID" = ? ORDER BY "sortIndex")",
         R"(SELECT * FROM "category" WHERE "serverID" = ? AND "kind" = 'live' ORDER BY "sortIndex")",
         R"(SELECT * FROM "category" WHERE "serverID" = ? AND "kind" = 'movie' ORDER BY "sortIndex")",
         R"(SELECT * FROM "category" WHERE "serverID" = ? AND "kind" = 'series' ORDER BY "sortIndex")"}) {
        sqlite3_stmt* statement = prepare(db, text);
        // serverID is bound in place and outlives the statement, which is finalized before the
        // next query.
        RawBinder{statement}(serverID);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    // Integers add as they are and floats truncated; nulls and blobs add nothing.
                    visited += size_t(sqlite3_column_int64(statement, column));
                    break;
                case SQLITE_FLOAT:
                    visited += size_t(sqlite3_column_double(statement, column));
                    break;
                case SQLITE_TEXT:
                    // Asking for the text first makes the byte count that of its UTF-8 form.
                    sqlite3_column_text(statement, column);
                    visited += size_t(sqlite3_column_bytes(statement, column));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(statement);
    }
    return visited;
}

} // namespace kavo::bench
