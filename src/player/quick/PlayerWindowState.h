#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace kavo::player {

// The state a window takes while the player is up: full screen when it was maximised or
// already full screen, as it was otherwise.
QWindow::Visibility visibilityWhilePlaying(QWindow::Visibility before);
// Where leaving full screen goes: back to maximised if the window was so before the player
// came up, else to a normal window.
QWindow::Visibility visibilityOutOfFullScreen(QWindow::Visibility before);

// The player screen's hold on its window: takes it to full screen when the screen comes up
// (see visibilityWhilePlaying), switches full screen on request, and gives the window back
// in the state it had when the screen goes away. A player that comes up while another still
// holds the window (another channel zapped to) takes the hold over as it is: the window stays
// as the viewer left it, and goes back to the state from before the first player. Main thread
// only.
class PlayerWindowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)

public:
    explicit PlayerWindowState(QObject* parent = nullptr);
    ~PlayerWindowState() override;

    QWindow* window() const { return m_window; }
    // Taken over once it is on screen; the state it had then is what giveBack() restores.
    void setWindow(QWindow* window);
    bool isFullScreen() const;

    Q_INVOKABLE void toggleFullScreen();
    Q_INVOKABLE void leaveFullScreen();
    // Returns the window to the state it had before; once only, and nothing is taken over
    // afterwards.
    Q_INVOKABLE void giveBack();

signals:
    void windowChanged();
    void fullScreenChanged();

private:
    void takeOver();
    void show(QWindow::Visibility visibility);
    // Whose hold the window is in, kept on the window itself.
    static PlayerWindowState* holderOf(const QWindow* window);
    void setHolder(PlayerWindowState* holder);

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_visibilityConnection;
    QWindow::Visibility m_before = QWindow::Windowed;
    bool m_tookOver = false;
    bool m_gaveBack = false;
};

} // namespace kavo::player
