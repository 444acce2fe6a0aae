#include "HideTimer.h"

namespace kavo::player {

HideTimer::~HideTimer() = default;

MonotonicHideTimer::MonotonicHideTimer() {
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % late; the hide is meant to come at 4 seconds.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (const auto elapsed = std::exchange(m_elapsed, {}))
            elapsed();
    });
}

void MonotonicHideTimer::start(std::chrono::milliseconds delay, std::function<void()> elapsed) {
    m_elapsed = std::move(elapsed);
    m_timer.start(delay);
}

void MonotonicHideTimer::cancel() {
    m_timer.stop();
    m_elapsed = {};
}

} // namespace kavo::player
