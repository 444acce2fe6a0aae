#include "GuideRefresh.h"

#include "GuideIngest.h"
#include "GuideStore.h"
#include "XmltvDownload.h"
#include "model/Background.h"
#include "model/GuideDecoding.h"

#include <QCoroFuture>
#include <QNetworkAccessManager>

namespace kavo {
namespace {

// Rows deleted per transaction when a guide is dropped: short enough that other writes wait
// little.
constexpr int deleteBatch = 5000;

// The clock of a login answer; panels refuse wrong credentials inside a 200 answer.
QFuture<XtreamResult<PanelClock>> clockInBackground(QByteArray body) {
    return runInBackground([body = std::move(body)]() mutable -> XtreamResult<PanelClock> {
        auto login = decodeLoginAnswer(body);
        if (!login)
            return failure(XtreamError::decoding(login.error()));
        if (login->credentialsRejected)
            return failure(XtreamError::authFailed());
        auto clock = decodePanelClock(std::move(body));
        if (!clock)
            return failure(XtreamError::decoding(clock.error()));
        return *std::move(clock);
    });
}

QFuture<Decoded<QList<GuideChannel>>> channelsInBackground(QByteArray body) {
    return runInBackground(
        [body = std::move(body)]() mutable { return decodeGuideChannels(std::move(body)); });
}

// Ends an ingest off the main thread: its writer may still be storing a batch.
QFuture<bool> endInBackground(std::shared_ptr<GuideIngest> ingest) {
    return runInBackground([ingest = std::move(ingest)] {
        ingest->end();
        return true;
    });
}

QCoro::Task<XtreamResult<QByteArray>> get(const XtreamAPI& api, std::optional<QUrl> url) {
    if (!api.config().isConfigured())
        co_return failure(XtreamError::notConfigured());
    if (!url)
        co_return failure(XtreamError::network(NetworkDetail::invalidAddress));
    co_return co_await api.session()->get(*url);
}

// The jobs the coroutines below hand to the database, made outside them (see XtreamAPI.cpp).
auto beginJob(QString serverID, PanelGuideFacts facts, double now) {
    return [serverID = std::move(serverID), facts = std::move(facts), now](db::Connection& db) {
        guide::writePanelClock(db, serverID, facts.clock, now);
        guide::writeGuideChannels(db, serverID, facts.channels);
        return guide::beginGuide(db, serverID, now);
    };
}

auto completeJob(qint64 guideID, double now) {
    return [guideID, now](db::Connection& db) { guide::completeGuide(db, guideID, now); };
}

auto dropJob(qint64 guideID) {
    return [guideID](db::Connection& db) { return guide::deleteGuide(db, guideID, deleteBatch); };
}

auto pruneJob(QString serverID, double abandonedBefore) {
    return [serverID = std::move(serverID), abandonedBefore](db::Connection& db) {
        return guide::pruneGuides(db, serverID, abandonedBefore, deleteBatch);
    };
}

// Deletes a guide a batch at a time.
QCoro::Task<> dropGuide(db::DatabasePool& pool, qint64 guideID) {
    // A co_await in a loop's condition is miscompiled by GCC 12; it stands alone here.
    for (;;) {
        const qint64 deleted = co_await pool.asyncWrite(dropJob(guideID));
        if (deleted == 0)
            break;
    }
}

// Deletes the server's superseded and abandoned guides a batch at a time.
QCoro::Task<> pruneGuides(db::DatabasePool& pool, QString serverID, double abandonedBefore) {
    for (;;) {
        const qint64 deleted = co_await pool.asyncWrite(pruneJob(serverID, abandonedBefore));
        if (deleted == 0)
            break;
    }
}

} // namespace

QCoro::Task<XtreamResult<PanelGuideFacts>> fetchPanelGuideFacts(XtreamAPI api) {
    auto login = co_await get(api, api.makeURL());
    if (!login)
        co_return failure(login.error());
    auto clock = co_await clockInBackground(std::move(*login));
    if (!clock)
        co_return failure(clock.error());
    auto streams = co_await get(api, api.makeURL(XtreamAction::liveStreams));
    if (!streams)
        co_return failure(streams.error());
    auto channels = co_await channelsInBackground(std::move(*streams));
    if (!channels)
        co_return failure(XtreamError::decoding(channels.error()));
    co_return PanelGuideFacts{std::move(*clock), std::move(*channels)};
}

QCoro::Task<GuideRefreshResult> refreshGuide(XtreamAPI api, db::DatabasePool& pool,
                                             QString serverID, qint64 now,
                                             std::shared_ptr<const std::atomic_bool> cancelled) {
    auto facts = co_await fetchPanelGuideFacts(api);
    if (!facts)
        co_return GuideRefreshResult{std::nullopt, facts.error()};
    if (*cancelled)
        co_return GuideRefreshResult{};
    const double startedAt = double(now);
    const auto guideID = co_await pool.asyncWrite(beginJob(serverID, *facts, startedAt));
    if (!guideID)
        co_return GuideRefreshResult{}; // the server is gone
    const auto url = api.xmltvURL();
    if (!url) {
        co_await dropGuide(pool, *guideID);
        co_return GuideRefreshResult{std::nullopt,
                                     XtreamError::network(NetworkDetail::invalidAddress)};
    }
    auto ingest =
        std::make_shared<GuideIngest>(pool, *guideID, GuideScope::of(facts->channels, now));
    QNetworkAccessManager manager;
    const auto stored = co_await downloadXmltv(manager, *url, ingest, cancelled);
    // Nothing is written to the new guide once its ingest has ended.
    co_await endInBackground(std::move(ingest));
    if (!stored || *cancelled) {
        co_await dropGuide(pool, *guideID);
        if (!stored)
            co_return GuideRefreshResult{std::nullopt, stored.error()};
        co_return GuideRefreshResult{};
    }
    co_await pool.asyncWrite(completeJob(*guideID, startedAt));
    // A guide begun more than a day ago and never completed was left by a process that ended.
    co_await pruneGuides(pool, serverID, startedAt - 24 * 60 * 60);
    co_return GuideRefreshResult{*stored, std::nullopt};
}

} // namespace kavo
