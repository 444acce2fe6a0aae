#pragma once

#include "settings/AppControl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

namespace kavo::app {

// The operator's promotional reminder over the tabs: every 30 seconds it checks whether the
// promotion's interval has passed since the last reminder (or since it began) and then asks
// for the alert. The alert's texts follow the configuration while it is up.
class PromoReminder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        kavo::AppControl* appControl READ appControl WRITE setAppControl NOTIFY appControlChanged)
    // The alert is up; the alert sets it back when it closes.
    Q_PROPERTY(bool show READ isShown WRITE setShown NOTIFY showChanged)
    // Held while the player covers the tabs: no reminder interrupts a film; the next tick
    // after it is released shows the one that came due meanwhile.
    Q_PROPERTY(bool held READ isHeld WRITE setHeld NOTIFY heldChanged)
    Q_PROPERTY(QString title READ title NOTIFY promoChanged)
    Q_PROPERTY(QString message READ message NOTIFY promoChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY promoChanged)
    // The promotion's address when it parses; the alert offers its button only then.
    Q_PROPERTY(QUrl link READ link NOTIFY promoChanged)

public:
    static inline const QString fallbackTitle = QStringLiteral("هل استمتعت بالمشاهدة؟");
    static constexpr std::chrono::milliseconds tickInterval{30'000};

    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    explicit PromoReminder(QObject* parent = nullptr);

    AppControl* appControl() const { return m_appControl; }
    void setAppControl(AppControl* appControl);
    bool isShown() const { return m_show; }
    void setShown(bool show);
    bool isHeld() const { return m_held; }
    void setHeld(bool held);
    QString title() const;
    QString message() const;
    QString buttonTitle() const;
    QUrl link() const;

    // For tests: a clock of their own, and ticks by hand instead of the timer. The clock
    // starts counting from this call.
    void setClock(Clock clock);
    void stopTimer() { m_timer.stop(); }
    // One tick of the 30-second timer.
    void tick();

signals:
    void appControlChanged();
    void showChanged();
    void heldChanged();
    void promoChanged();

private:
    QPointer<AppControl> m_appControl;
    Clock m_clock;
    qint64 m_lastShown = 0;
    bool m_show = false;
    bool m_held = false;
    QTimer m_timer;
};

} // namespace kavo::app
