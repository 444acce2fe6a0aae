#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQuickWindow;

namespace kavo::app {

// Renders the window into a PNG once it shows something other than the splash screen (or the
// player, when it opened straight into it) and the images had time to arrive; then quits, with
// status 0 when the picture was written.
class Screenshot : public QObject {
    Q_OBJECT

public:
    static constexpr int giveUpAfterMs = 90'000;

    Screenshot(QQuickWindow& window, QString file, int settleMs, QObject* parent = nullptr);

private slots:
    void check();

private:
    void take();

    QPointer<QQuickWindow> m_window;
    QString m_file;
    QTimer m_settle;
    QTimer m_giveUp;
};

} // namespace kavo::app
