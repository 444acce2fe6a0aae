#pragma once

#include <QtGlobal>
#include <optional>

namespace kavo {

// When the next request to a panel may start, so that a screen of channels never floods it:
// at most `maxInFlight` at once, starts at least `spacingMs` apart, and after failures a wait
// that doubles from `firstBackOffMs` up to `longestBackOffMs`; a success ends the wait.
// Times are milliseconds of any steady clock.
class RequestPacer {
public:
    struct Settings {
        int maxInFlight = 2;
        qint64 spacingMs = 250;
        qint64 firstBackOffMs = 5'000;
        qint64 longestBackOffMs = 5 * 60'000;
    };

    RequestPacer() = default;
    explicit RequestPacer(Settings settings)
        : m_settings(settings) {}

    // The earliest moment at or after `now` a request may start; nothing while the most
    // requests allowed are in flight.
    std::optional<qint64> nextStart(qint64 now) const;
    void started(qint64 now);
    void finished(bool succeeded, qint64 now);

    int inFlight() const { return m_inFlight; }
    int failures() const { return m_failures; }

private:
    Settings m_settings;
    int m_inFlight = 0;
    int m_failures = 0;
    std::optional<qint64> m_lastStart;
    qint64 m_blockedUntil = 0;
};

} // namespace kavo
