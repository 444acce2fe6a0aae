#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kavo::ui {

// The home screen's title by the hour of the device's clock, and its subtitle. The clock is
// read again every minute and whenever the screen asks (refresh), so the title turns over
// while the screen stays open. Tests hand in their own clock.
class HomeGreeting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

public:
    using Clock = std::function<QDateTime()>;

    explicit HomeGreeting(QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const;

    // Local time from `clock` from now on; read at once.
    void setClock(Clock clock);
    // Reads the clock again.
    Q_INVOKABLE void refresh();

signals:
    void titleChanged();

private:
    Clock m_clock;
    QString m_title;
    QTimer m_minute;
};

} // namespace kavo::ui
