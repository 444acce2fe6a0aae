/*
 * Works out the next allowed start from the number of requests in flight, the last start plus the
 * spacing, and a back-off deadline that finished sets after each failure.
 */
#include "RequestPacer.h"

#include <algorithm>

namespace kavo {

std::optional<qint64> RequestPacer::nextStart(qint64 now) const {
    if (m_inFlight >= m_settings.maxInFlight)
        return std::nullopt;
    qint64 at = std::max(now, m_blockedUntil);
    if (m_lastStart)
        at = std::max(at, *m_lastStart + m_settings.spacingMs);
    return at;
}

void RequestPacer::started(qint64 now) {
    ++m_inFlight;
    m_lastStart = now;
}

void RequestPacer::finished(bool succeeded, qint64 now) {
    // Clamped at zero, so a finished with nothing in flight cannot make the count negative.
    m_inFlight = std::max(0, m_inFlight - 1);
    if (succeeded) {
        m_failures = 0;
        m_blockedUntil = 0;
        return;
    }
    ++m_failures;
    qint64 wait = m_settings.firstBackOffMs;
    // With the defaults, a third failure in a row waits 5 s doubled twice, 20 s; doubling stops
    // once the wait reaches the longest back-off, which also caps it.
    for (int i = 1; i < m_failures && wait < m_settings.longestBackOffMs; ++i)
        wait *= 2;
    m_blockedUntil = now + std::min(wait, m_settings.longestBackOffMs);
}

} // namespace kavo
