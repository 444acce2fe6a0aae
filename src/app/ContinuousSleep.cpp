#include "ContinuousSleep.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <ctime>

namespace kavo::app {
namespace {

std::chrono::milliseconds bootTime() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::nanoseconds(now.tv_nsec));
}

// A timer of the event loop stops counting while the machine sleeps; waking up at least this
// often notices a deadline passed during a suspend.
constexpr std::chrono::milliseconds slice{1000};

// One timer slice, cut short when the owner is destroyed.
class SliceWait {
public:
    SliceWait(std::chrono::milliseconds length, const QObject* owner)
        : m_length(length)
        , m_owner(owner) {}

    bool await_ready() const { return m_owner.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        // Whichever comes first deletes the timer, which drops the other connection, so the
        // coroutine is resumed once. Deleting at once, not later: at exit the event loop may
        // not turn again.
        auto* timer = new QTimer();
        timer->setSingleShot(true);
        const auto wake = [timer, waiting] {
            delete timer;
            waiting.resume();
        };
        QObject::connect(timer, &QTimer::timeout, timer, wake);
        QObject::connect(m_owner, &QObject::destroyed, timer, wake);
        timer->start(m_length);
    }

    void await_resume() const {}

private:
    std::chrono::milliseconds m_length;
    QPointer<const QObject> m_owner;
};

} // namespace

QCoro::Task<> sleepContinuously(std::chrono::milliseconds duration, const QObject* owner) {
    const QPointer<const QObject> watched(owner);
    const std::chrono::milliseconds deadline = bootTime() + duration;
    for (auto left = duration; left.count() > 0 && watched; left = deadline - bootTime())
        co_await SliceWait(std::min(left, slice), owner);
}

} // namespace kavo::app
