#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

namespace kavo::player {

// The one pending wait of the player's auto-hide. Starting again replaces the pending wait;
// a replaced or cancelled wait never calls back.
class HideTimer {
public:
    virtual ~HideTimer();
    virtual void start(std::chrono::milliseconds delay, std::function<void()> elapsed) = 0;
    virtual void cancel() = 0;
};

// On Qt's timers, which run on the monotonic clock: changes of the wall clock do not move
// the hide.
class MonotonicHideTimer final : public HideTimer {
public:
    MonotonicHideTimer();
    void start(std::chrono::milliseconds delay, std::function<void()> elapsed) override;
    void cancel() override;

private:
    QTimer m_timer;
    std::function<void()> m_elapsed;
};

} // namespace kavo::player
