/*
 * Keeps a window's visibility in step with a player screen: takeOver records the state the window
 * had once it is on screen and moves it to the playing state, the toggle and leave calls switch
 * full screen, and giveBack restores the recorded state. Which object currently holds the window
 * is stored as a dynamic property on the window itself, so a second object on the same window
 * inherits the first one's recorded state instead of recording the full-screen state it finds.
 * Neither m_tookOver nor m_gaveBack is ever reset, so each object takes over and gives back at
 * most once.
 */
#include "PlayerWindowState.h"

#include <QVariant>
#include <utility>

namespace kavo::player {

namespace {

// Name of the window's dynamic property that stores the holding object as a QObject pointer.
constexpr const char* holderProperty = "kavoPlayerHold";

} // namespace

QWindow::Visibility visibilityWhilePlaying(QWindow::Visibility before) {
    // Maximized and FullScreen both become FullScreen; Windowed stays Windowed, and Hidden or
    // Minimized pass through unchanged, which show() then ignores.
    return before == QWindow::Maximized || before == QWindow::FullScreen ? QWindow::FullScreen
                                                                         : before;
}

QWindow::Visibility visibilityOutOfFullScreen(QWindow::Visibility before) {
    return before == QWindow::Maximized ? QWindow::Maximized : QWindow::Windowed;
}

PlayerWindowState::PlayerWindowState(QObject* parent)
    : QObject(parent) {}

PlayerWindowState::~PlayerWindowState() {
    // The mark is cleared only while this object still holds the window, so a successor that took
    // the hold over keeps it.
    if (holderOf(m_window) == this)
        setHolder(nullptr);
}

PlayerWindowState* PlayerWindowState::holderOf(const QWindow* window) {
    // Null for a null window, and also when no holder was ever set, since the empty property
    // converts to a null QObject pointer.
    return window ? qobject_cast<PlayerWindowState*>(
                        window->property(holderProperty).value<QObject*>())
                  : nullptr;
}

void PlayerWindowState::setHolder(PlayerWindowState* holder) {
    if (m_window)
        m_window->setProperty(holderProperty, QVariant::fromValue<QObject*>(holder));
}

void PlayerWindowState::setWindow(QWindow* window) {
    if (window == m_window)
        return;
    // The old window's visibility changes must stop reaching this object before the new window is
    // connected.
    disconnect(m_visibilityConnection);
    m_window = window;
    if (m_window)
        m_visibilityConnection = connect(m_window, &QWindow::visibilityChanged, this, [this] {
            emit fullScreenChanged();
            takeOver();
        });
    emit windowChanged();
    emit fullScreenChanged();
    // Run now and again on each visibility change: a window that is still hidden is taken over
    // only once it becomes visible.
    takeOver();
}

bool PlayerWindowState::isFullScreen() const {
    return m_window && m_window->visibility() == QWindow::FullScreen;
}

// Once the window is on screen: a window not shown yet has no state to keep.
void PlayerWindowState::takeOver() {
    if (!m_window || m_tookOver || m_gaveBack || m_window->visibility() == QWindow::Hidden)
        return;
    m_tookOver = true;
    PlayerWindowState* previous = holderOf(m_window);
    setHolder(this);
    // Example: player A took a maximised window to full screen and recorded Maximized; B comes up,
    // copies Maximized and marks A as given back, so A's later giveBack does nothing and B's
    // restores the maximised window.
    if (previous && previous != this && !previous->m_gaveBack) {
        m_before = previous->m_before;
        // Going away afterwards, the previous player leaves the window alone.
        previous->m_gaveBack = true;
        return;
    }
    m_before = m_window->visibility();
    show(visibilityWhilePlaying(m_before));
}

void PlayerWindowState::toggleFullScreen() {
    if (isFullScreen())
        leaveFullScreen();
    else
        show(QWindow::FullScreen);
}

void PlayerWindowState::leaveFullScreen() {
    if (isFullScreen())
        show(visibilityOutOfFullScreen(m_before));
}

void PlayerWindowState::giveBack() {
    // The flag is set even when nothing was taken over, so a later visibility change can no longer
    // start a takeover.
    if (std::exchange(m_gaveBack, true) || !m_tookOver)
        return;
    if (holderOf(m_window) == this)
        setHolder(nullptr);
    // A recorded Minimized state is not restored, because show() skips it.
    show(m_before);
}

void PlayerWindowState::show(QWindow::Visibility visibility) {
    // A hidden or minimised window is left as it is.
    if (!m_window || visibility == QWindow::Hidden || visibility == QWindow::Minimized ||
        m_window->visibility() == visibility)
        return;
    m_window->setVisibility(visibility);
}

} // namespace kavo::player
