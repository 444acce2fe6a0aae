/*
 * Drives the player screen's controls: it shows and auto-hides them on taps, pointer moves and
 * actions, handles the lock, marks the item watched on first coming up, and saves the resume
 * position on leaving. Every hide goes through scheduleHide, which numbers each wait so that a
 * stale timer callback is ignored; cancelHide bumps the number and clears the pending flag. After
 * leave, no hide is scheduled again.
 */
#include "PlayerViewState.h"

#include "HideTimer.h"
#include "PlaybackSpeeds.h"
#include "persistence/LocalStore.h"

namespace kavo::player {

PlayerViewState::PlayerViewState(QObject* parent)
    : PlayerViewState(LocalStore::shared(), std::make_unique<MonotonicHideTimer>(), parent) {}

PlayerViewState::PlayerViewState(LocalStore& store, std::unique_ptr<HideTimer> timer,
                                 QObject* parent)
    : QObject(parent)
    , m_store(&store)
    , m_timer(std::move(timer)) {}

PlayerViewState::~PlayerViewState() {
    // Cancels the wait so its callback, which captures this, cannot run after destruction.
    m_timer->cancel();
}

void PlayerViewState::setItem(const PlayableItem& item) {
    if (item == m_item)
        return;
    m_item = item;
    // Items that keep no resume position start from 0.
    m_resumeFraction = keepsResume(item) ? m_store->resumeFraction(item.kind, item.contentID) : 0;
    emit itemChanged();
}

QList<float> PlayerViewState::speeds() const {
    return playbackSpeeds();
}

void PlayerViewState::comeUp() {
    // Only the first call counts, and none after leaving.
    if (std::exchange(m_cameUp, true) || m_hasLeft)
        return;
    m_store->markWatched(m_item.kind, m_item.contentID);
    scheduleHide();
}

void PlayerViewState::tap() {
    if (m_locked)
        return;
    // A tap on controls the pointer brought up keeps them shown and restarts the hide, instead of
    // hiding them.
    if (std::exchange(m_shownByPointer, false) && m_showControls) {
        scheduleHide();
        return;
    }
    setShowControls(!m_showControls, tapFade);
    // Hiding by tap leaves a pending hide alone; when it fires the controls are hidden anyway.
    if (m_showControls)
        scheduleHide();
}

void PlayerViewState::pointerMoved(QPointF position) {
    // Qt Quick repeats the last hover position when items move under a still pointer.
    if (std::exchange(m_pointer, position) == position || m_locked)
        return;
    if (!m_showControls)
        m_shownByPointer = true;
    setShowControls(true, tapFade);
    scheduleHide();
}

void PlayerViewState::acted() {
    // A click on a control was the click the pointer came for.
    m_shownByPointer = false;
    scheduleHide();
}

void PlayerViewState::toggleLock() {
    setLocked(!m_locked);
    scheduleHide();
}

void PlayerViewState::unlock() {
    setLocked(false);
    setShowControls(true, tapFade);
    scheduleHide();
}

void PlayerViewState::leave(double position) {
    if (m_hasLeft)
        return;
    m_hasLeft = true;
    if (keepsResume(m_item))
        m_store->setResume(m_item.kind, m_item.contentID, position);
    emit stopRequested();
    // m_hasLeft is already set, so no later call can schedule a hide again.
    cancelHide();
    emit hasLeftChanged();
}

PlayerKeys::Command PlayerViewState::commandForKey(int key, int modifiers, bool fullScreen) const {
    return PlayerKeys::commandFor(key, Qt::KeyboardModifiers(modifiers), m_locked, isLive(),
                                  fullScreen);
}

QString PlayerViewState::speedText(float rate) const {
    return player::speedText(rate);
}

bool PlayerViewState::isSameSpeed(float choice, float rate) const {
    return player::isSameSpeed(choice, rate);
}

void PlayerViewState::scheduleHide() {
    cancelHide();
    if (m_locked || m_hasLeft)
        return;
    // Each schedule takes a new generation; a callback whose generation no longer matches, after
    // cancelHide or a newer schedule, does nothing.
    const quint64 generation = ++m_hideGeneration;
    setHidePending(true);
    m_timer->start(hideDelay, [this, generation] {
        if (generation != m_hideGeneration || !m_hidePending)
            return;
        setHidePending(false);
        setShowControls(false, autoHideFade);
    });
}

void PlayerViewState::cancelHide() {
    ++m_hideGeneration;
    m_timer->cancel();
    setHidePending(false);
}

void PlayerViewState::setShowControls(bool show, int fade) {
    if (show == m_showControls)
        return;
    m_showControls = show;
    // Hiding also clears the pointer mark, so the next tap toggles normally.
    m_shownByPointer = m_shownByPointer && show;
    m_fadeDuration = fade;
    emit showControlsChanged();
}

void PlayerViewState::setLocked(bool locked) {
    if (locked == m_locked)
        return;
    m_locked = locked;
    emit lockedChanged();
}

void PlayerViewState::setHidePending(bool pending) {
    if (pending == m_hidePending)
        return;
    m_hidePending = pending;
    emit hidePendingChanged();
}

} // namespace kavo::player
