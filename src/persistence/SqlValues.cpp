/*
 * Binds record fields to statement parameters and reads columns back into fields; each call moves
 * on by one parameter or one column.
 */
#include "SqlValues.h"

#include "DateText.h"
#include "RepeatedTexts.h"

namespace kavo::db {

void Binder::operator()(const QString& text) {
    // The length is in bytes, two per UTF-16 unit. SQLITE_STATIC makes SQLite read the string's
    // own buffer instead of copying it.
    sqlite3_bind_text16(m_statement, m_index++, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

void Binder::operator()(qint64 number) {
    sqlite3_bind_int64(m_statement, m_index++, number);
}

void Binder::operator()(double number) {
    sqlite3_bind_double(m_statement, m_index++, number);
}

void Binder::operator()(bool flag) {
    sqlite3_bind_int(m_statement, m_index++, flag ? 1 : 0);
}

void Binder::operator()(const QDateTime& date) {
    const QByteArray text = dateText(date).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the QByteArray is
    // destroyed when this returns.
    sqlite3_bind_text(m_statement, m_index++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void Binder::operator()(const SqlValue& value) {
    // Dispatches to the overload for the type the variant holds.
    std::visit([this](const auto& v) { (*this)(v); }, value);
}

void RowReader::operator()(QString& text) {
    // The file holds UTF-8: converting it here is one pass, where asking SQLite for UTF-16
    // would convert into its buffer and copy again.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, m_column));
    // It is read after sqlite3_column_text, so the count is the UTF-8 length in bytes.
    const int bytes = sqlite3_column_bytes(m_statement, m_column);
    // A NULL column yields a null QString, and the column index still advances.
    if (!data)
        text = QString();
    else if (m_repeated)
        text = m_repeated->text(m_column, data, bytes);
    else
        text = QString::fromUtf8(data, bytes);
    ++m_column;
}

void RowReader::operator()(qint64& number) {
    number = sqlite3_column_int64(m_statement, m_column++);
}

void RowReader::operator()(double& number) {
    number = sqlite3_column_double(m_statement, m_column++);
}

void RowReader::operator()(bool& flag) {
    flag = sqlite3_column_int64(m_statement, m_column++) != 0;
}

void RowReader::operator()(QDateTime& date) {
    QString text;
    (*this)(text);
    // Text that does not parse gives a default, invalid QDateTime.
    date = dateFromText(text).value_or(QDateTime());
}

} // namespace kavo::db
