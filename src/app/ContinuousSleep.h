#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>

namespace kavo::app {

// Waits `duration` measured on the system's boot-time clock, which keeps counting while the
// machine is suspended: a wait that spans a suspend ends on time after resume. The wait ends
// early when `owner` is destroyed, so that a loop waiting on behalf of an object that is gone
// (at exit, say) finishes instead of staying suspended for good.
QCoro::Task<> sleepContinuously(std::chrono::milliseconds duration, const QObject* owner);

} // namespace kavo::app
