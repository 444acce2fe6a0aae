#pragma once

#include "PlayerKeys.h"
#include "model/PlayableItem.h"

#include <QObject>
#include <QPointF>
#include <chrono>
#include <memory>
#include <optional>

namespace kavo {
class LocalStore;
}

namespace kavo::player {

class HideTimer;

// What the player screen decides, apart from the engine and the window: whether the controls
// show, the lock, the auto-hide, the play counted when the screen comes up, the resume
// position it starts from and the one it saves when it goes away. The screen forwards taps,
// pointer moves, keys and its controls' actions here and calls its controller itself.
// Main thread only.
class PlayerViewState : public QObject {
    Q_OBJECT
    Q_PROPERTY(kavo::PlayableItem item READ item WRITE setItem NOTIFY itemChanged)
    // The live channel's reduced controls; a recording from a channel's archive has the film's.
    Q_PROPERTY(bool isLive READ isLive NOTIFY itemChanged)
    // The stream id of the live channel on air, as a QML number; 0 for anything else.
    Q_PROPERTY(double liveChannelID READ liveChannelID NOTIFY itemChanged)
    // Where playback starts: the stored position for films and series, 0 for live channels
    // and their recordings.
    Q_PROPERTY(double resumeFraction READ resumeFraction NOTIFY itemChanged)
    Q_PROPERTY(bool showControls READ showControls NOTIFY showControlsChanged)
    Q_PROPERTY(bool locked READ isLocked NOTIFY lockedChanged)
    Q_PROPERTY(bool hidePending READ isHidePending NOTIFY hidePendingChanged)
    // How long the latest change of `showControls` fades, in milliseconds.
    Q_PROPERTY(int fadeDuration READ fadeDuration NOTIFY showControlsChanged)
    Q_PROPERTY(bool hasLeft READ hasLeft NOTIFY hasLeftChanged)
    Q_PROPERTY(QList<float> speeds READ speeds CONSTANT)

public:
    static constexpr std::chrono::milliseconds hideDelay{4000};
    static constexpr int tapFade = 200;
    static constexpr int autoHideFade = 300;

    // Over the shared store, hiding on Qt's monotonic timers.
    explicit PlayerViewState(QObject* parent = nullptr);
    PlayerViewState(LocalStore& store, std::unique_ptr<HideTimer> timer, QObject* parent = nullptr);
    ~PlayerViewState() override;

    PlayableItem item() const { return m_item; }
    void setItem(const PlayableItem& item);
    bool isLive() const { return playsAsLive(m_item); }
    double liveChannelID() const { return isLive() ? double(m_item.contentID) : 0; }
    double resumeFraction() const { return m_resumeFraction; }
    bool showControls() const { return m_showControls; }
    bool isLocked() const { return m_locked; }
    bool isHidePending() const { return m_hidePending; }
    int fadeDuration() const { return m_fadeDuration; }
    bool hasLeft() const { return m_hasLeft; }
    QList<float> speeds() const;

    // The screen is on: one more play of the item, then the auto-hide. Once only.
    Q_INVOKABLE void comeUp();
    // A tap or click on the video: shows or hides the controls, unless locked. The first
    // click after the pointer brought them up keeps them: it was made to bring them up.
    Q_INVOKABLE void tap();
    // The pointer moved over the screen to `position`: shows the controls and re-arms the
    // auto-hide, as a tap that shows them does. A report without movement changes nothing.
    Q_INVOKABLE void pointerMoved(QPointF position);
    // After an action of the controls: the auto-hide starts again.
    Q_INVOKABLE void acted();
    // The top bar's lock button. Locking keeps the controls as they are, with no auto-hide.
    Q_INVOKABLE void toggleLock();
    // The unlock button: unlocked, controls shown, auto-hide armed.
    Q_INVOKABLE void unlock();
    // The screen goes away, by any path; `position` is where playback got to. A film's or
    // series' position is saved (never a recording's), then stopRequested() is emitted, then the
    // auto-hide is cancelled. Only the first call does anything.
    Q_INVOKABLE void leave(double position);

    Q_INVOKABLE kavo::player::PlayerKeys::Command commandForKey(int key, int modifiers,
                                                                bool fullScreen) const;
    Q_INVOKABLE QString speedText(float rate) const;
    Q_INVOKABLE bool isSameSpeed(float choice, float rate) const;

signals:
    void itemChanged();
    void showControlsChanged();
    void lockedChanged();
    void hidePendingChanged();
    void hasLeftChanged();
    // The screen's controller must stop now.
    void stopRequested();

private:
    void scheduleHide();
    void cancelHide();
    void setShowControls(bool show, int fade);
    void setLocked(bool locked);
    void setHidePending(bool pending);

    LocalStore* m_store;
    std::unique_ptr<HideTimer> m_timer;
    PlayableItem m_item;
    double m_resumeFraction = 0;
    bool m_showControls = true;
    bool m_locked = false;
    bool m_hidePending = false;
    int m_fadeDuration = tapFade;
    bool m_cameUp = false;
    bool m_hasLeft = false;
    // Counts the waits started; a wait that is no longer the latest does not hide.
    quint64 m_hideGeneration = 0;
    std::optional<QPointF> m_pointer;
    // The controls are up because the pointer moved, and no click has come since.
    bool m_shownByPointer = false;
};

} // namespace kavo::player
