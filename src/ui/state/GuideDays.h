#pragma once

#include "epg/ChannelSchedule.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The days of a channel's guide as the guide screen's strip shows them, and the choice of
// one: the screen never handles a date itself. Days are counted in the guide's display zone.
class GuideDays : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        kavo::ChannelSchedule* schedule READ schedule WRITE setSchedule NOTIFY scheduleChanged)
    // One map per day of the schedule, in order: `title` ("اليوم", "أمس", "غداً" or the
    // weekday), `subtitle` (the date) and `isToday`.
    Q_PROPERTY(QVariantList days READ days NOTIFY daysChanged)
    // The day shown, among `days`; -1 when the schedule shows a day it has no programmes on.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    // Today among `days`, or -1.
    Q_PROPERTY(int todayIndex READ todayIndex NOTIFY daysChanged)

public:
    using QObject::QObject;

    ChannelSchedule* schedule() const { return m_schedule; }
    void setSchedule(ChannelSchedule* schedule);
    QVariantList days() const { return m_days; }
    int currentIndex() const { return m_currentIndex; }
    // Shows that day; an index outside `days` changes nothing.
    void setCurrentIndex(int index);
    int todayIndex() const { return m_todayIndex; }

signals:
    void scheduleChanged();
    void daysChanged();
    void currentIndexChanged();

private:
    void rebuild();
    void followDay();

    QPointer<ChannelSchedule> m_schedule;
    QVariantList m_days;
    int m_currentIndex = -1;
    int m_todayIndex = -1;
};

} // namespace kavo::ui
