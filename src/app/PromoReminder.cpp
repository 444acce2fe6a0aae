/*
 * Raises the promotional alert on a fixed 30-second tick. Each tick reads the active promotion
 * from AppControl, compares the clock's reading with the moment the last reminder was counted, and
 * sets show when promoDue says the interval has passed. The texts and link are read from the
 * current promotion on every call, and AppControl's activePromoChanged is forwarded as
 * promoChanged so that bindings reread them.
 */
#include "PromoReminder.h"

#include "PromoSchedule.h"
#include "settings/AppControl.h"
#include "settings/ConfigValues.h"

namespace kavo::app {

PromoReminder::PromoReminder(QObject* parent)
    : QObject(parent) {
    // The default clock starts its QElapsedTimer on its first reading. setClock takes that reading
    // at once, so counting begins at construction.
    setClock([timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid())
            timer->start();
        return timer->elapsed();
    });
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &PromoReminder::tick);
    m_timer.start();
}

void PromoReminder::setClock(Clock clock) {
    m_clock = std::move(clock);
    m_lastShown = m_clock();
}

void PromoReminder::setAppControl(AppControl* appControl) {
    if (m_appControl == appControl)
        return;
    if (m_appControl)
        disconnect(m_appControl, nullptr, this, nullptr);
    m_appControl = appControl;
    if (m_appControl)
        connect(m_appControl, &AppControl::activePromoChanged, this, &PromoReminder::promoChanged);
    emit appControlChanged();
    // The texts depend on whichever AppControl is set, so they are announced as changed even when
    // the new control has the same promotion.
    emit promoChanged();
}

void PromoReminder::setShown(bool show) {
    if (m_show == show)
        return;
    m_show = show;
    emit showChanged();
}

void PromoReminder::setHeld(bool held) {
    if (m_held == held)
        return;
    m_held = held;
    emit heldChanged();
}

void PromoReminder::tick() {
    if (m_held)
        return;
    const auto promo = m_appControl ? m_appControl->activePromo() : std::nullopt;
    if (!promo)
        return;
    const qint64 now = m_clock();
    // With a 5-minute interval the reminder is due once elapsed reaches 300,000 ms; ticks come
    // every 30,000 ms, so about the tenth tick after the last reminder raises it.
    if (!promoDue(std::chrono::milliseconds(now - m_lastShown), promo->intervalMinutes))
        return;
    // The interval restarts here even when show is already true; in that case setShown changes and
    // emits nothing.
    m_lastShown = now;
    setShown(true);
}

QString PromoReminder::title() const {
    const auto promo = m_appControl ? m_appControl->activePromo() : std::nullopt;
    return promo ? promo->title : fallbackTitle;
}

QString PromoReminder::message() const {
    const auto promo = m_appControl ? m_appControl->activePromo() : std::nullopt;
    return promo ? promo->message : QString();
}

QString PromoReminder::buttonTitle() const {
    const auto promo = m_appControl ? m_appControl->activePromo() : std::nullopt;
    return promo ? promo->buttonTitle : QString();
}

QUrl PromoReminder::link() const {
    const auto promo = m_appControl ? m_appControl->activePromo() : std::nullopt;
    return promo ? configValues::link(promo->url).value_or(QUrl()) : QUrl();
}

} // namespace kavo::app
