/*
 * Writes a date as UTC text in the stored form and reads it back, labelling the parsed clock time
 * as UTC instead of converting it from local time.
 */
#include "DateText.h"

#include <QTimeZone>

namespace kavo::db {
namespace {

const QString storedForm = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

} // namespace

QString dateText(const QDateTime& date) {
    return date.toUTC().toString(storedForm);
}

std::optional<QDateTime> dateFromText(const QString& text) {
    QDateTime date = QDateTime::fromString(text, storedForm);
    if (!date.isValid())
        return std::nullopt;
    date.setTimeZone(QTimeZone::utc());
    return date;
}

} // namespace kavo::db
