#pragma once

#include <QCoroTask>
#include <chrono>

namespace kavo::app {

// Waits `duration` measured on the system's boot-time clock, which keeps counting while the
// machine is suspended: a wait that spans a suspend ends on time after resume.
QCoro::Task<> sleepContinuously(std::chrono::milliseconds duration);

} // namespace kavo::app
