#include "PromoSchedule.h"

#include <algorithm>

namespace kavo::app {

std::chrono::milliseconds promoInterval(qint64 intervalMinutes) {
    // A huge number of minutes waits practically forever rather than overflowing.
    constexpr qint64 longest = qint64(1) << 40;
    return std::chrono::minutes(std::clamp<qint64>(intervalMinutes, 1, longest));
}

bool promoDue(std::chrono::milliseconds elapsed, qint64 intervalMinutes) {
    return elapsed >= promoInterval(intervalMinutes);
}

} // namespace kavo::app
