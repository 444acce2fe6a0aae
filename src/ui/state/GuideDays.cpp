/*
 * Turns a ChannelSchedule's day list into the maps the guide strip shows, and keeps the selected
 * index in step with the schedule's day. Both schedule signals lead to rebuild, which recomputes
 * the days and today's index and then calls followDay. setCurrentIndex only asks the schedule to
 * change day. The index itself is updated by rebuild when the schedule reports dayChanged.
 */
#include "GuideDays.h"

#include "GuideText.h"

#include <QDateTime>

namespace kavo::ui {

void GuideDays::setSchedule(ChannelSchedule* schedule) {
    if (schedule == m_schedule)
        return;
    // Removes every connection from the old schedule to this object.
    if (m_schedule)
        disconnect(m_schedule, nullptr, this, nullptr);
    m_schedule = schedule;
    if (m_schedule) {
        connect(m_schedule, &ChannelSchedule::daysChanged, this, &GuideDays::rebuild);
        // "Today" moves on at midnight, and with it the day shown when none was chosen.
        connect(m_schedule, &ChannelSchedule::dayChanged, this, &GuideDays::rebuild);
    }
    emit scheduleChanged();
    rebuild();
}

void GuideDays::setCurrentIndex(int index) {
    if (!m_schedule || index < 0 || index >= m_schedule->dayList().size())
        return;
    m_schedule->setDay(m_schedule->dayList()[index]);
}

void GuideDays::rebuild() {
    QVariantList days;
    int todayIndex = -1;
    // Without a schedule or guide, the day list stays empty and todayIndex stays -1.
    const ProgrammeGuide* guide = m_schedule ? m_schedule->guide() : nullptr;
    if (guide) {
        // Today is taken from the guide's own clock and display zone, not from the device.
        const QDate today =
            QDateTime::fromSecsSinceEpoch(guide->now(), guide->displayZone()).date();
        const QList<QDate>& list = m_schedule->dayList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QDate day = list[i];
            if (day == today)
                todayIndex = int(i);
            days.append(QVariantMap{{QStringLiteral("title"), dayTitle(day, today)},
                                    {QStringLiteral("subtitle"), daySubtitle(day, QLocale())},
                                    {QStringLiteral("isToday"), day == today}});
        }
    }
    // daysChanged fires only when the maps or today's position actually changed.
    if (days != m_days || todayIndex != m_todayIndex) {
        m_days = std::move(days);
        m_todayIndex = todayIndex;
        emit daysChanged();
    }
    followDay();
}

void GuideDays::followDay() {
    // indexOf gives -1 when the schedule's day is not in its list.
    const int index = m_schedule ? int(m_schedule->dayList().indexOf(m_schedule->day())) : -1;
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

} // namespace kavo::ui
