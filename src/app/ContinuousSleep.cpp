#include "ContinuousSleep.h"

#include <QCoroTimer>
#include <algorithm>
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

} // namespace

QCoro::Task<> sleepContinuously(std::chrono::milliseconds duration) {
    const std::chrono::milliseconds deadline = bootTime() + duration;
    for (auto left = duration; left.count() > 0; left = deadline - bootTime())
        co_await QCoro::sleepFor(std::min(left, slice));
}

} // namespace kavo::app
