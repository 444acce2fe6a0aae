/*
 * Builds and binds the equality filters that the record queries share.
 */
#include "RecordQueries.h"

namespace kavo::db::sql {

std::string quoted(const char* name) {
    return std::string("\"") + name + "\"";
}

// Conditions on a and b give ` WHERE "a" = ? AND "b" = ?`, and bindWhere fills the placeholders in
// the same order; an empty list gives empty text, so there is no filter.
std::string whereClause(const QList<Where>& where) {
    std::string text;
    for (const Where& condition : where)
        text += (text.empty() ? " WHERE " : " AND ") + quoted(condition.column) + " = ?";
    return text;
}

void bindWhere(sqlite3_stmt* statement, const QList<Where>& where) {
    Binder binder(statement);
    for (const Where& condition : where)
        binder(condition.value);
}

} // namespace kavo::db::sql
