#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace kavo::app {

// For the start-up benchmark: once the tabs are on screen and their first frame has been
// drawn, prints "tabs-first-frame" and quits. Asked for with KAVO_PROBE_STARTUP=1.
class StartupProbe : public QObject {
    Q_OBJECT

public:
    static bool isRequested();

    explicit StartupProbe(QQuickWindow& window, QObject* parent = nullptr);

private slots:
    void screenChanged();

private:
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
};

} // namespace kavo::app
