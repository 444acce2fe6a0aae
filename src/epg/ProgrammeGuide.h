#pragma once

#include "GuideRefresh.h"
#include "GuideStore.h"
#include "NowNextWindow.h"
#include "ShortGuideSource.h"
#include "api/XtreamAPI.h"
#include "persistence/DatabasePool.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>

namespace kavo {

// The programme guide of the server on screen, for the screens' objects (NowNext,
// ChannelSchedule) and the command line: what is on now and next on any channel, a channel's
// programmes, which past ones its archive can play and their catch-up addresses. It shows the
// stored guide at once and refreshes it in the background when it is missing or older than
// twelve hours; panels without a guide are asked for the short guide of the channels on
// screen instead. Main thread only; nothing it does blocks the thread.
class ProgrammeGuide : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
    // A stored guide with programmes.
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY guideChanged)
    Q_PROPERTY(QDateTime refreshedAt READ refreshedAt NOTIFY guideChanged)
    // Why the last refresh failed, as the panel client describes it; empty after a success.
    Q_PROPERTY(QString refreshError READ refreshError NOTIFY refreshErrorChanged)

public:
    struct Settings {
        // How far ahead now and next are held in memory; they are read again halfway.
        qint64 windowSeconds = 6 * 60 * 60;
        // How often progress and "on now" move on, and stale answers are asked again.
        int tickMs = 30'000;
        qint64 maxAgeSeconds = 12 * 60 * 60;
        qint64 retryAfterFailureSeconds = 30 * 60;
        ShortGuideSource::Settings shortGuide;
    };
    using Clock = std::function<qint64()>; // seconds since 1970

    explicit ProgrammeGuide(db::DatabasePool& pool, QObject* parent = nullptr);
    ProgrammeGuide(db::DatabasePool& pool, Settings settings, QObject* parent = nullptr);
    ~ProgrammeGuide() override;

    // For tests: the moment "now" is, and the zone days are counted in (the system's).
    void setClock(Clock clock);
    qint64 now() const { return m_clock(); }
    void setDisplayZone(QTimeZone zone) { m_displayZone = std::move(zone); }
    const QTimeZone& displayZone() const { return m_displayZone; }
    // The time of day of `at` in the display zone, "HH:mm" in the locale's digits.
    Q_INVOKABLE QString clockText(const QDateTime& at) const;

    // The server whose guide is shown, with its panel client; its stored guide is read at
    // once (`load` awaits it). A refresh of the previous server is abandoned.
    void setServer(std::optional<QUuid> serverID, XtreamAPI api);
    const std::optional<QUuid>& serverID() const { return m_serverID; }
    // Reads the server's stored guide again; `whenLoaded` awaits the read setServer began.
    QCoro::Task<> load();
    QCoro::Task<> whenLoaded();
    bool isLoaded() const { return m_loaded; }
    // Holds now and next from `at` on, as the command line asks for another moment.
    QCoro::Task<> loadWindow(qint64 at);

    // Starts a refresh unless one is under way; refreshFinished tells how it ended.
    Q_INVOKABLE void refresh();
    // Refreshes when there is no guide or it is older than twelve hours, unless a refresh
    // failed within the last half hour.
    Q_INVOKABLE void refreshIfStale();
    // A refresh awaited (or the one under way): how it ended.
    QCoro::Task<GuideRefreshResult> refreshNow();
    bool isRefreshing() const { return m_refreshing; }
    bool hasGuide() const { return !m_state.channelsWithProgrammes.isEmpty(); }
    QDateTime refreshedAt() const;
    QString refreshError() const { return m_refreshError; }

    // The guide fields of a channel, and the panel's zone, as last read from the panel.
    std::optional<GuideChannel> channel(qint64 streamID) const;
    QTimeZone panelZone() const;

    // What is on the channel at `at` and after it: from the stored guide, or from the short
    // guide for channels on screen when there is no stored guide.
    NowAndNext nowNext(qint64 streamID, qint64 at) const;
    NowAndNext nowNext(qint64 streamID) const { return nowNext(streamID, now()); }
    // The streams the stored guide has programmes for, in stream id order.
    QList<qint64> guideChannels() const;

    // All the channel's programmes in start order, with descriptions: the stored guide's, or
    // when it has none for the channel, the panel's own schedule ("get_simple_data_table").
    QCoro::Task<XtreamResult<QList<Programme>>> channelProgrammes(qint64 streamID);

    bool isPlayableFromArchive(qint64 streamID, const Programme& programme) const;
    // The address that plays a past programme from the channel's archive; empty when it
    // cannot be played.
    QUrl catchupURL(qint64 streamID, const Programme& programme) const;
    // The address for any start and length, or why there is none. Reads the panel's clock and
    // channels from the panel first when nothing is stored for the server.
    QCoro::Task<Expected<QUrl, QString>> catchupURL(qint64 streamID, qint64 start, qint64 minutes);

    // A channel shows on screen, or no longer does: the short guide asks only for these.
    void want(qint64 streamID) { m_shortGuide.want(streamID); }
    void release(qint64 streamID) { m_shortGuide.release(streamID); }

signals:
    void refreshingChanged();
    void refreshErrorChanged();
    // The stored guide, the window of now and next, or a short guide answer changed.
    void guideChanged();
    void refreshFinished(bool stored);
    // The server's stored guide has been read.
    void loaded();
    // Time moved on: progress and "on now" may have changed.
    void tick();

private:
    void onTick();
    // The panel's clock and channels: the stored ones, else read from the panel (and stored).
    QCoro::Task<std::optional<QString>> ensurePanelFacts();
    void setRefreshing(bool refreshing);
    void setRefreshError(const QString& error);
    void useState(guide::GuideState state);
    void rebuildSlots();
    QString catchupExtension() const;
    QUrl addressOf(qint64 streamID, qint64 start, qint64 minutes) const;

    db::DatabasePool& m_pool;
    Settings m_settings;
    Clock m_clock;
    QTimeZone m_displayZone = QTimeZone::systemTimeZone();

    std::optional<QUuid> m_serverID;
    XtreamAPI m_api;
    // Changes with the server: work begun for another server changes nothing.
    quint64 m_epoch = 0;

    // The server's stored guide has been read; a staleness check waits for it.
    bool m_loaded = false;
    bool m_checkWhenLoaded = false;
    guide::GuideState m_state;
    QHash<qint64, GuideChannel> m_channels;
    NowNextWindow m_window;
    QHash<qint64, int> m_slots; // stream → its channel's place in the window
    ShortGuideSource m_shortGuide;

    bool m_refreshing = false;
    std::shared_ptr<std::atomic_bool> m_cancelRefresh;
    std::optional<qint64> m_lastFailureAt;
    GuideRefreshResult m_lastRefresh;
    QString m_refreshError;
    QTimer m_ticker;
};

// Catch-up addresses end in "m3u8" only for accounts that may play m3u8 and not ts.
QString catchupExtension(const QStringList& outputFormats);

} // namespace kavo
