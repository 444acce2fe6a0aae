#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

class QQuickWindow;

namespace kavo::ui {

// Pictures a window draws many times over, such as the placeholder of every loading cell of a
// grid or the frames of a spinner: drawn once, kept by a key that names what they show, and
// shared. The last few used are kept. Main thread only.
class WindowPictures : public QObject {
    Q_OBJECT

public:
    // The window's own, made when first asked for and gone with the window.
    static WindowPictures& of(QQuickWindow& window);

    // The picture kept for `key`, drawn with `draw` when there is none.
    QImage picture(const QString& key, const std::function<QImage()>& draw);

    // A spinner that turns, and one that stopped: the clock ticks while any turns.
    void spinnerStarted();
    void spinnerStopped();

signals:
    // Every eighth of a second while a spinner turns, for all of the window's spinners to
    // turn together, without an animation each.
    void spinnerStepped();

private:
    explicit WindowPictures(QObject* parent);

    std::vector<std::pair<QString, QImage>> m_recent;
    QTimer m_spinnerClock;
    int m_spinners = 0;
};

} // namespace kavo::ui
