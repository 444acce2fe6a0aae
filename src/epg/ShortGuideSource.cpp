/*
 * want and release count how often each channel is on screen; a wanted channel without a fresh
 * answer is queued, and pump starts queued requests as the pacer allows, arming a single-shot
 * timer when the next start lies ahead. Each request runs as a coroutine that hands its result to
 * finish, which stores the answer with the time it came, queues a failed channel again while it is
 * wanted, and pumps again. A generation number, raised by setPanel, makes answers from an earlier
 * panel change nothing.
 */
#include "ShortGuideSource.h"

#include "Listings.h"
#include "model/Background.h"
#include "model/GuideDecoding.h"

#include <QCoroFuture>
#include <QPointer>

namespace kavo {
namespace {

QFuture<Decoded<QList<ListingRow>>> listingsInBackground(QByteArray body) {
    // Decoding runs off the main thread; the body is moved into the job.
    return runInBackground(
        [body = std::move(body)]() mutable { return decodeListings(std::move(body)); });
}

// One request, ended by handing its answer (or nothing, on failure) to the source if it
// still exists.
QCoro::Task<> fetchShortGuide(QPointer<ShortGuideSource> source, XtreamAPI api, QTimeZone zone,
                              qint64 streamID, int limit,
                              std::function<void(std::optional<QList<Programme>>)> done) {
    std::optional<QList<Programme>> programmes;
    const auto url = api.makeURL(QStringLiteral("get_short_epg"),
                                 {{QStringLiteral("stream_id"), QString::number(streamID)},
                                  {QStringLiteral("limit"), QString::number(limit)}});
    // With no address or an unconfigured client no request is made, and the callback gets nothing,
    // which finish counts as a failure.
    if (url && api.config().isConfigured()) {
        auto body = co_await api.session()->get(*url);
        if (body) {
            auto rows = co_await listingsInBackground(std::move(*body));
            if (rows)
                programmes = programmesFromListings(*rows, zone);
        }
    }
    // The QPointer turns null if the source is destroyed while the request is awaited, and then
    // the callback is not run.
    if (source)
        done(std::move(programmes));
}

} // namespace

ShortGuideSource::ShortGuideSource(Settings settings, Clock clock, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(std::move(clock))
    , m_pacer(settings.pacing) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ShortGuideSource::pump);
}

void ShortGuideSource::setPanel(std::optional<XtreamAPI> api, QTimeZone zone) {
    m_api = std::move(api);
    m_zone = std::move(zone);
    ++m_generation;
    m_answers.clear();
    m_queue.clear();
    m_inFlight.clear();
    // A new pacer drops the in-flight count and back-off left from the previous panel, whose
    // answers finish now ignores.
    m_pacer = RequestPacer(m_settings.pacing);
    // Every wanted channel is queued again, since all answers were just dropped.
    for (auto wanted = m_wanted.cbegin(); wanted != m_wanted.cend(); ++wanted)
        enqueue(wanted.key());
    pump();
}

void ShortGuideSource::want(qint64 streamID) {
    // Only the first want of a channel can queue it; later ones only add to its count.
    if (m_wanted[streamID]++ == 0 && !isFresh(streamID)) {
        enqueue(streamID);
        pump();
    }
}

void ShortGuideSource::release(qint64 streamID) {
    const auto wanted = m_wanted.find(streamID);
    if (wanted == m_wanted.end())
        return;
    // The channel leaves the queue, but a request already in flight goes on and its answer is
    // still stored.
    if (--*wanted <= 0) {
        m_wanted.erase(wanted);
        m_queue.removeAll(streamID);
    }
}

void ShortGuideSource::revisit() {
    for (auto wanted = m_wanted.cbegin(); wanted != m_wanted.cend(); ++wanted) {
        if (!isFresh(wanted.key()))
            enqueue(wanted.key());
    }
    pump();
}

std::optional<QList<Programme>> ShortGuideSource::programmes(qint64 streamID) const {
    const auto answer = m_answers.constFind(streamID);
    if (answer == m_answers.cend())
        return std::nullopt;
    return answer->programmes;
}

bool ShortGuideSource::isFresh(qint64 streamID) const {
    const auto answer = m_answers.constFind(streamID);
    // With keepMs at 300000, an answer fetched 290000 ms ago is fresh and one fetched 300000 ms
    // ago is not.
    return answer != m_answers.cend() && m_clock() - answer->fetchedAt < m_settings.keepMs;
}

void ShortGuideSource::enqueue(qint64 streamID) {
    // Without a panel nothing is queued, and a channel already queued or in flight is not added
    // twice.
    if (m_api && !m_queue.contains(streamID) && !m_inFlight.contains(streamID))
        m_queue.append(streamID);
}

void ShortGuideSource::pump() {
    while (!m_queue.isEmpty()) {
        const qint64 now = m_clock();
        const auto next = m_pacer.nextStart(now);
        // No start is allowed while the most requests allowed are in flight.
        if (!next)
            return; // a request that ends pumps again
        if (*next > now) {
            // The delay is clamped to the int range QTimer takes.
            m_timer.start(int(std::min<qint64>(*next - now, std::numeric_limits<int>::max())));
            return;
        }
        // After a start, the spacing usually puts the next allowed start ahead of now, so the loop
        // then ends with the timer armed.
        start(m_queue.takeFirst());
    }
}

void ShortGuideSource::start(qint64 streamID) {
    m_pacer.started(m_clock());
    m_inFlight.insert(streamID);
    const quint64 generation = m_generation;
    QPointer<ShortGuideSource> self(this);
    fetchShortGuide(self, *m_api, m_zone, streamID, m_settings.limit,
                    [self, streamID, generation](std::optional<QList<Programme>> programmes) {
                        self->finish(streamID, generation, std::move(programmes));
                    });
}

void ShortGuideSource::finish(qint64 streamID, quint64 generation,
                              std::optional<QList<Programme>> programmes) {
    // A stale answer returns before touching m_inFlight and the pacer, which setPanel has already
    // reset.
    if (generation != m_generation)
        return; // asked of a panel no longer shown
    m_inFlight.remove(streamID);
    // A failure lengthens the pacer's back-off; a success ends it.
    m_pacer.finished(programmes.has_value(), m_clock());
    if (programmes) {
        m_answers.insert(streamID, {m_clock(), std::move(*programmes)});
        emit updated(streamID);
    } else if (m_wanted.contains(streamID)) {
        // Asked again once the back-off allows.
        enqueue(streamID);
    }
    pump();
}

} // namespace kavo
