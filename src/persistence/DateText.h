#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace kavo::db {

// Dates are stored as "yyyy-MM-dd HH:mm:ss.SSS" in UTC: 23 characters that sort as they read.
QString dateText(const QDateTime& date);
// Nothing for a text that is not in the stored form.
std::optional<QDateTime> dateFromText(const QString& text);

} // namespace kavo::db
