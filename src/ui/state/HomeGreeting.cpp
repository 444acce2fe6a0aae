/*
 * Keeps the home title matching the hour of a replaceable clock, checking it every minute and on
 * each setClock or refresh call.
 */
#include "HomeGreeting.h"

#include "HomeRules.h"

namespace kavo::ui {

HomeGreeting::HomeGreeting(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); }) {
    m_minute.setInterval(60'000);
    connect(&m_minute, &QTimer::timeout, this, &HomeGreeting::refresh);
    m_minute.start();
    refresh();
}

QString HomeGreeting::subtitle() const {
    return QStringLiteral("ماذا ستشاهد اليوم؟");
}

void HomeGreeting::setClock(Clock clock) {
    m_clock = std::move(clock);
    refresh();
}

void HomeGreeting::refresh() {
    const QString title = greetingForHour(m_clock().time().hour());
    // No signal is emitted unless the hour's greeting differs from the current one.
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

} // namespace kavo::ui
