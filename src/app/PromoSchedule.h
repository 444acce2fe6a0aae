#pragma once

#include <QtGlobal>
#include <chrono>

namespace kavo::app {

// How far apart the promotional reminders come: the configured minutes, at least one.
std::chrono::milliseconds promoInterval(qint64 intervalMinutes);

// Whether a reminder is due `elapsed` after the last one was shown (or the reminder began).
bool promoDue(std::chrono::milliseconds elapsed, qint64 intervalMinutes);

} // namespace kavo::app
