#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace kavo::ui {

// The texts of the channel guide's days, decided apart from the views.

// "اليوم", "أمس" or "غداً" next to `today`, else the day of the week.
QString dayTitle(QDate day, QDate today);

// The day of the month in the locale's digits and the month's name: "١٢ ديسمبر".
QString daySubtitle(QDate day, const QLocale& locale);

} // namespace kavo::ui
