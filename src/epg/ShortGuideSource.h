#pragma once

#include "Programme.h"
#include "RequestPacer.h"
#include "api/XtreamAPI.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimeZone>
#include <QTimer>
#include <functional>
#include <optional>

namespace kavo {

// Now and upcoming programmes from "get_short_epg", for panels without a stored guide, asked
// only for the channels on screen: each on-screen channel is wanted while it shows, requests
// are paced (RequestPacer), and answers are kept five minutes. Main thread only.
class ShortGuideSource : public QObject {
    Q_OBJECT

public:
    struct Settings {
        RequestPacer::Settings pacing;
        qint64 keepMs = 5 * 60'000;
        int limit = 4;
    };
    using Clock = std::function<qint64()>; // milliseconds

    explicit ShortGuideSource(Settings settings, Clock clock, QObject* parent = nullptr);

    // The panel asked, or none; forgets every answer.
    void setPanel(std::optional<XtreamAPI> api, QTimeZone zone);

    // A channel comes on screen, or leaves it; calls are counted.
    void want(qint64 streamID);
    void release(qint64 streamID);
    // Asks again for the wanted channels whose answers are older than `keepMs`.
    void revisit();

    // The last answer for the channel, if any.
    std::optional<QList<Programme>> programmes(qint64 streamID) const;
    // Channels whose requests have not ended yet, queued or in flight.
    int pending() const { return int(m_queue.size() + m_inFlight.size()); }

signals:
    void updated(qint64 streamID);

private:
    struct Answer {
        qint64 fetchedAt = 0;
        QList<Programme> programmes;
    };

    bool isFresh(qint64 streamID) const;
    void enqueue(qint64 streamID);
    void pump();
    void start(qint64 streamID);
    void finish(qint64 streamID, quint64 generation, std::optional<QList<Programme>> programmes);

    Settings m_settings;
    Clock m_clock;
    RequestPacer m_pacer;
    std::optional<XtreamAPI> m_api;
    QTimeZone m_zone = QTimeZone::utc();
    quint64 m_generation = 0;
    QHash<qint64, int> m_wanted;
    QList<qint64> m_queue;
    QSet<qint64> m_inFlight;
    QHash<qint64, Answer> m_answers;
    QTimer m_timer;
};

} // namespace kavo
