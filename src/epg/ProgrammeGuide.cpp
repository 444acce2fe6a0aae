/*
 * Serves guide facts for the current server from one of two sources. A stored guide is read from
 * the database into a NowNextWindow; for a panel without a stored guide, a short guide asks the
 * panel about the channels on screen. setServer bumps m_epoch, cancels any refresh and starts
 * load, which reads the stored state, picks the source and loads the window. Each coroutine keeps
 * m_epoch and a QPointer and drops its results when either has changed. A timer tick slides the
 * window, revisits the short guide and refreshes the guide when it is stale.
 */
#include "ProgrammeGuide.h"

#include "GuideRefresh.h"
#include "Listings.h"
#include "PanelTime.h"
#include "model/Background.h"
#include "model/GuideDecoding.h"
#include "model/ServerConfig.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <limits>

namespace kavo {
namespace {

// A monotonic millisecond clock started on its first call, so the short guide's timings do not
// move with wall-clock changes.
qint64 steadyMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

void logFailure(const char* what, const std::exception& error) {
    qWarning().noquote() << QLatin1String(what) + QString::fromUtf8(error.what());
}

// The jobs handed to the database, made outside the coroutines that await them.
auto stateJob(QString serverID) {
    // Each job captures its arguments by value or by move, so the closure owns all it reads and
    // does not depend on the awaiting coroutine.
    return [serverID = std::move(serverID)](db::Connection& db) {
        return guide::readGuideState(db, serverID);
    };
}

auto windowJob(qint64 guideID, QList<QString> channels, qint64 from, qint64 to) {
    return [guideID, channels = std::move(channels), from, to](db::Connection& db) {
        return NowNextWindow(guide::readWindow(db, guideID, channels, from, to), from, to);
    };
}

auto programmesJob(qint64 guideID, QString channel) {
    return [guideID, channel = std::move(channel)](db::Connection& db) {
        // A quarter of the qint64 range on either side stands for no bound, so all of the
        // channel's stored programmes are asked for.
        constexpr qint64 always = std::numeric_limits<qint64>::max() / 4;
        return guide::readProgrammes(db, guideID, channel, -always, always);
    };
}

auto factsJob(QString serverID, PanelGuideFacts facts, double now) {
    return [serverID = std::move(serverID), facts = std::move(facts), now](db::Connection& db) {
        guide::writePanelClock(db, serverID, facts.clock, now);
        guide::writeGuideChannels(db, serverID, facts.channels);
    };
}

QFuture<Decoded<QList<ListingRow>>> listingsInBackground(QByteArray body) {
    return runInBackground(
        [body = std::move(body)]() mutable { return decodeListings(std::move(body)); });
}

// Now and next among a few programmes in start order.
NowAndNext nowNextAmong(const QList<Programme>& programmes, qint64 at) {
    // The first programme on at `at` becomes now. Next is the first programme that starts at or
    // after now's stop, or at or after `at` when nothing is on. Example: at 10:30, with 10–11 and
    // 11–12, now is 10–11 and next is 11–12. In a gap, only next is set. Programmes that overlap
    // before now's stop are skipped.
    NowAndNext result;
    for (const Programme& p : programmes) {
        if (!result.now && p.isOn(at)) {
            result.now = p;
        } else if (p.start >= (result.now ? result.now->stop : at)) {
            result.next = p;
            break;
        }
    }
    return result;
}

} // namespace

QString catchupExtension(const QStringList& outputFormats) {
    const auto lists = [&](const char* format) {
        return outputFormats.contains(QLatin1String(format), Qt::CaseInsensitive);
    };
    // m3u8 is chosen only when the panel lists it and does not list ts; a panel listing both,
    // neither, or only ts gets ts.
    return lists("m3u8") && !lists("ts") ? QStringLiteral("m3u8") : QStringLiteral("ts");
}

ProgrammeGuide::ProgrammeGuide(db::DatabasePool& pool, QObject* parent)
    : ProgrammeGuide(pool, Settings(), parent) {}

ProgrammeGuide::ProgrammeGuide(db::DatabasePool& pool, Settings settings, QObject* parent)
    : QObject(parent)
    , m_pool(pool)
    , m_settings(settings)
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
    , m_api(AppConfig::empty())
    , m_shortGuide(settings.shortGuide, &steadyMs) {
    // Short-guide answers surface as guideChanged, the same signal that a window load emits.
    connect(&m_shortGuide, &ShortGuideSource::updated, this, &ProgrammeGuide::guideChanged);
    connect(&m_ticker, &QTimer::timeout, this, &ProgrammeGuide::onTick);
    m_ticker.start(m_settings.tickMs);
}

ProgrammeGuide::~ProgrammeGuide() {
    // Sets the shared cancel flag that the running refresh was handed.
    if (m_cancelRefresh)
        *m_cancelRefresh = true;
}

void ProgrammeGuide::setClock(Clock clock) {
    m_clock = std::move(clock);
}

QString ProgrammeGuide::clockText(const QDateTime& at) const {
    if (!at.isValid())
        return {};
    // Shown in m_displayZone as 24-hour HH:mm in the default locale.
    return QLocale().toString(at.toTimeZone(m_displayZone).time(), QStringLiteral("HH:mm"));
}

QDateTime ProgrammeGuide::refreshedAt() const {
    if (!m_state.completedAt)
        return {};
    return QDateTime::fromSecsSinceEpoch(qint64(*m_state.completedAt), Qt::UTC);
}

void ProgrammeGuide::setServer(std::optional<QUuid> serverID, XtreamAPI api) {
    // Bumping the epoch makes every coroutine still awaiting work for the old server return
    // without touching state.
    ++m_epoch;
    if (m_cancelRefresh)
        *m_cancelRefresh = true;
    m_cancelRefresh.reset();
    setRefreshing(false);
    setRefreshError({});
    m_lastFailureAt.reset();
    m_serverID = serverID;
    m_api = std::move(api);
    m_loaded = false;
    useState({});
    m_window = {};
    m_slots.clear();
    // The short guide stays empty until load learns whether the panel has a stored guide.
    m_shortGuide.setPanel(std::nullopt, QTimeZone::utc());
    emit guideChanged();
    // load is started and not awaited; callers learn that it has finished through loaded or
    // whenLoaded.
    load();
}

QCoro::Task<> ProgrammeGuide::load() {
    if (!m_serverID)
        co_return;
    const quint64 epoch = m_epoch;
    QPointer<ProgrammeGuide> self(this);
    guide::GuideState state;
    // A failed read leaves a default state, so the server loads as having no stored guide.
    try {
        state = co_await m_pool.asyncRead(stateJob(uuidText(*m_serverID)));
    } catch (const std::exception& error) {
        logFailure("[Kavo] reading the programme guide failed: ", error);
    }
    if (!self || epoch != m_epoch)
        co_return;
    useState(std::move(state));
    // Panels without a stored guide are asked for the channels on screen instead.
    m_shortGuide.setPanel(hasGuide() ? std::nullopt : std::optional(m_api), panelZone());
    co_await loadWindow(now());
    if (!self || epoch != m_epoch)
        co_return;
    m_loaded = true;
    emit loaded();
    // A staleness check that was asked for before loading finished runs now, and the flag is
    // cleared.
    if (std::exchange(m_checkWhenLoaded, false))
        refreshIfStale();
}

QCoro::Task<> ProgrammeGuide::whenLoaded() {
    // Returns at once when the guide is already loaded or has no server, because in the second
    // case loaded would not come.
    if (!m_loaded && m_serverID)
        co_await qCoro(this, &ProgrammeGuide::loaded);
}

QCoro::Task<> ProgrammeGuide::loadWindow(qint64 at) {
    const quint64 epoch = m_epoch;
    QPointer<ProgrammeGuide> self(this);
    NowNextWindow window;
    if (m_state.guideID) {
        try {
            window = co_await m_pool.asyncRead(windowJob(*m_state.guideID,
                                                         m_state.channelsWithProgrammes.values(),
                                                         at, at + m_settings.windowSeconds));
        } catch (const std::exception& error) {
            logFailure("[Kavo] reading the programme guide failed: ", error);
        }
    }
    if (!self || epoch != m_epoch)
        co_return;
    m_window = std::move(window);
    // Slots index into the window, so they are rebuilt each time the window is replaced.
    rebuildSlots();
    emit guideChanged();
}

void ProgrammeGuide::useState(guide::GuideState state) {
    m_state = std::move(state);
    m_channels.clear();
    for (const GuideChannel& channel : m_state.channels)
        m_channels.insert(channel.streamID, channel);
}

// Maps each stream that has an EPG channel id to its slot in the window, so nowNext avoids the key
// look-up; streams without programmes in the window get no slot.
void ProgrammeGuide::rebuildSlots() {
    m_slots.clear();
    for (const GuideChannel& channel : m_state.channels) {
        if (channel.epgChannelID) {
            const int slot = m_window.slotOf(*channel.epgChannelID);
            if (slot >= 0)
                m_slots.insert(channel.streamID, slot);
        }
    }
}

void ProgrammeGuide::onTick() {
    emit tick();
    const qint64 at = now();
    // Reloads once the window no longer covers now, or once half its span has passed. Example:
    // with windowSeconds of 4 hours and a window loaded at 12:00, the first tick at or after 14:00
    // reloads it from that tick.
    if (hasGuide() &&
        (!m_window.covers(at) || at >= m_window.from() + m_settings.windowSeconds / 2))
        loadWindow(at);
    m_shortGuide.revisit();
    // Staleness is checked on every tick; the failure-retry and age limits in refreshIfStale
    // decide whether a refresh starts.
    refreshIfStale();
}

void ProgrammeGuide::setRefreshing(bool refreshing) {
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

void ProgrammeGuide::setRefreshError(const QString& error) {
    if (m_refreshError == error)
        return;
    m_refreshError = error;
    emit refreshErrorChanged();
}

void ProgrammeGuide::refresh() {
    // The task is dropped; its outcome reaches callers through refreshFinished and the refreshing
    // and refreshError properties.
    refreshNow();
}

void ProgrammeGuide::refreshIfStale() {
    if (!m_serverID || m_refreshing)
        return;
    if (!m_loaded) {
        // Before the first load the stored completion time is unknown, so the check is deferred
        // until load finishes.
        m_checkWhenLoaded = true;
        return;
    }
    const qint64 at = now();
    if (m_lastFailureAt && at - *m_lastFailureAt < m_settings.retryAfterFailureSeconds)
        return;
    // A guide that has never completed has no completedAt and is refreshed.
    if (m_state.completedAt && at - qint64(*m_state.completedAt) < m_settings.maxAgeSeconds)
        return;
    refresh();
}

QCoro::Task<GuideRefreshResult> ProgrammeGuide::refreshNow() {
    if (!m_serverID)
        co_return GuideRefreshResult{};
    if (m_refreshing) {
        // A second caller waits for the running refresh and gets its result instead of starting
        // another one.
        co_await qCoro(this, &ProgrammeGuide::refreshFinished);
        co_return m_lastRefresh;
    }
    const quint64 epoch = m_epoch;
    QPointer<ProgrammeGuide> self(this);
    setRefreshing(true);
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancelRefresh = cancel;
    // cancel is shared with refreshGuide, so setServer or the destructor can flag it while the
    // refresh runs.
    const GuideRefreshResult result =
        co_await refreshGuide(m_api, m_pool, uuidText(*m_serverID), now(), cancel);
    if (!self || epoch != m_epoch)
        co_return GuideRefreshResult{};
    m_lastRefresh = result;
    if (result.error) {
        m_lastFailureAt = now();
        setRefreshError(result.error->description());
    } else if (result.programmes) {
        m_lastFailureAt.reset();
        setRefreshError({});
    }
    // Reloads the state and the window so the new guide is in place before refreshing turns false.
    co_await load();
    if (!self || epoch != m_epoch)
        co_return GuideRefreshResult{};
    m_cancelRefresh.reset();
    setRefreshing(false);
    // The flag tells listeners whether programmes arrived; a waiting caller then reads
    // m_lastRefresh.
    emit refreshFinished(result.programmes.has_value());
    co_return result;
}

std::optional<GuideChannel> ProgrammeGuide::channel(qint64 streamID) const {
    const auto found = m_channels.constFind(streamID);
    if (found == m_channels.cend())
        return std::nullopt;
    return *found;
}

QTimeZone ProgrammeGuide::panelZone() const {
    return m_state.clock ? kavo::panelZone(*m_state.clock) : QTimeZone::utc();
}

NowAndNext ProgrammeGuide::nowNext(qint64 streamID, qint64 at) const {
    // With a stored guide, a time outside the window gives nothing rather than falling back to the
    // short guide.
    if (hasGuide())
        return m_window.covers(at) ? m_window.at(m_slots.value(streamID, -1), at) : NowAndNext();
    const auto programmes = m_shortGuide.programmes(streamID);
    return programmes ? nowNextAmong(*programmes, at) : NowAndNext();
}

QList<qint64> ProgrammeGuide::guideChannels() const {
    QList<qint64> streams;
    for (const GuideChannel& channel : m_state.channels) {
        // Streams without an EPG id, or whose id has no stored programmes, are left out.
        if (channel.epgChannelID && m_state.channelsWithProgrammes.contains(*channel.epgChannelID))
            streams.append(channel.streamID);
    }
    return streams;
}

QCoro::Task<XtreamResult<QList<Programme>>> ProgrammeGuide::channelProgrammes(qint64 streamID) {
    const auto known = channel(streamID);
    // Prefers the stored schedule; a failed database read falls through to asking the panel.
    if (m_state.guideID && known && known->epgChannelID &&
        m_state.channelsWithProgrammes.contains(*known->epgChannelID)) {
        try {
            co_return co_await m_pool.asyncRead(
                programmesJob(*m_state.guideID, *known->epgChannelID));
        } catch (const std::exception& error) {
            logFailure("[Kavo] reading the programme guide failed: ", error);
        }
    }
    // Kept as a local value, so a setServer during the request does not change the API used for
    // it.
    const XtreamAPI api = m_api;
    QPointer<ProgrammeGuide> self(this);
    if (!api.config().isConfigured())
        co_return failure(XtreamError::notConfigured());
    const auto url = api.makeURL(QStringLiteral("get_simple_data_table"),
                                 {{QStringLiteral("stream_id"), QString::number(streamID)}});
    if (!url)
        co_return failure(XtreamError::network(NetworkDetail::invalidAddress));
    auto body = co_await api.session()->get(*url);
    if (!body)
        co_return failure(body.error());
    auto rows = co_await listingsInBackground(std::move(*body));
    if (!rows)
        co_return failure(XtreamError::decoding(rows.error()));
    // When the guide is destroyed during the request, the rows are read as UTC.
    co_return programmesFromListings(*rows, self ? panelZone() : QTimeZone::utc());
}

bool ProgrammeGuide::isPlayableFromArchive(qint64 streamID, const Programme& programme) const {
    const auto known = channel(streamID);
    return known && kavo::isPlayableFromArchive(*known, programme, now());
}

QString ProgrammeGuide::catchupExtension() const {
    // Without a stored clock the format list is empty, so ts is used.
    return kavo::catchupExtension(m_state.clock ? m_state.clock->outputFormats : QStringList());
}

QUrl ProgrammeGuide::addressOf(qint64 streamID, qint64 start, qint64 minutes) const {
    return m_api.timeshiftURL(streamID, minutes, catchupStartText(start, panelZone()),
                              catchupExtension());
}

QUrl ProgrammeGuide::catchupURL(qint64 streamID, const Programme& programme) const {
    if (!isPlayableFromArchive(streamID, programme))
        return {};
    return addressOf(streamID, programme.start, catchupMinutes(programme));
}

QCoro::Task<std::optional<QString>> ProgrammeGuide::ensurePanelFacts() {
    // Needs both the clock and the channel list; when either is missing, both are fetched from the
    // panel and stored.
    if (m_state.clock && !m_state.channels.isEmpty())
        co_return std::nullopt;
    const quint64 epoch = m_epoch;
    QPointer<ProgrammeGuide> self(this);
    auto facts = co_await fetchPanelGuideFacts(m_api);
    // A server switch during the fetch is reported to the caller as a problem.
    if (!self || epoch != m_epoch)
        co_return QStringLiteral("the server changed");
    if (!facts)
        co_return facts.error().description();
    m_state.clock = facts->clock;
    m_state.channels = facts->channels;
    // EPG ids are turned into their channelKey form before the channel map is rebuilt.
    for (GuideChannel& channel : m_state.channels) {
        if (channel.epgChannelID)
            channel.epgChannelID = guide::channelKey(*channel.epgChannelID);
    }
    // useState takes its argument by value, so m_state is copied into it and then moved back after
    // m_channels is rebuilt from the patched channels.
    useState(m_state);
    if (m_serverID) {
        try {
            // A failed write is only logged; the facts stay in memory until the state is next
            // reloaded.
            co_await m_pool.asyncWrite(factsJob(uuidText(*m_serverID), *facts, double(now())));
        } catch (const std::exception& error) {
            logFailure("[Kavo] storing the panel's clock failed: ", error);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<Expected<QUrl, QString>> ProgrammeGuide::catchupURL(qint64 streamID, qint64 start,
                                                                qint64 minutes) {
    QPointer<ProgrammeGuide> self(this);
    if (const auto problem = co_await ensurePanelFacts())
        co_return failure(*problem);
    if (!self)
        co_return failure(QStringLiteral("the guide is gone"));
    const auto known = channel(streamID);
    if (!known)
        co_return failure(QStringLiteral("the panel has no live channel %1").arg(streamID));
    if (!known->keepsArchive())
        co_return failure(QStringLiteral("channel %1 keeps no archive").arg(streamID));
    const qint64 at = now();
    // Accepts starts from archiveDays back up to just before now. Example: with 3 archive days at
    // now T, starts from T−259200 to T−1 are accepted.
    if (start < at - known->archiveDays * secondsPerDay || start >= at)
        co_return failure(QStringLiteral("the start lies outside the channel's archive of %1 days")
                              .arg(known->archiveDays));
    if (minutes < 1)
        co_return failure(QStringLiteral("the length must be at least one minute"));
    co_return addressOf(streamID, start, minutes);
}

} // namespace kavo
