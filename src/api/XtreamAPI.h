#pragma once

#include "PanelSession.h"
#include "XtreamError.h"
#include "model/AppConfig.h"
#include "model/Records.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <memory>
#include <optional>

namespace kavo {

// The action texts of the panel's list answers.
namespace XtreamAction {
inline const QString liveCategories = QStringLiteral("get_live_categories");
inline const QString movieCategories = QStringLiteral("get_vod_categories");
inline const QString seriesCategories = QStringLiteral("get_series_categories");
inline const QString liveStreams = QStringLiteral("get_live_streams");
inline const QString movieStreams = QStringLiteral("get_vod_streams");
inline const QString series = QStringLiteral("get_series");
inline const QString seriesInfo = QStringLiteral("get_series_info");
} // namespace XtreamAction

// The only component that talks to a panel. An immutable value: copies share the session,
// and a request keeps what it needs alive until it ends.
class XtreamAPI {
public:
    explicit XtreamAPI(AppConfig config,
                       std::shared_ptr<PanelSession> session = PanelSession::create());

    const AppConfig& config() const { return m_config; }
    const std::shared_ptr<PanelSession>& session() const { return m_session; }

    // player_api.php under the base address with username, password, then the action and the
    // extra parameters, in order; nothing when no address can be formed.
    std::optional<QUrl> makeURL(const std::optional<QString>& action = std::nullopt,
                                const QList<QPair<QString, QString>>& extra = {}) const;

    QCoro::Task<XtreamResult<AccountInfo>> login() const;

    // One list answer, always whole. `Record` is Category, LiveChannel, Movie or Series.
    template <typename Record>
    QCoro::Task<XtreamResult<QList<Record>>> fetch(QString action) const;

    QCoro::Task<XtreamResult<SeriesDetail>> seriesInfo(qint64 seriesID) const;

    // xmltv.php beside player_api.php, with username and password: the panel's whole guide.
    std::optional<QUrl> xmltvURL() const;

    QUrl liveURL(qint64 streamID) const;
    QUrl movieURL(const Movie& movie) const;
    QUrl episodeURL(const Episode& episode) const;
    // A past programme from the channel's archive: "timeshift", user name, password, the
    // length in minutes, the start as the panel's local "YYYY-MM-DD:HH-MM", the id and
    // extension.
    QUrl timeshiftURL(qint64 streamID, qint64 durationMinutes, const QString& start,
                      const QString& extension) const;

private:
    std::optional<QUrl> panelURL(const QString& script,
                                 const QList<QPair<QString, QString>>& items) const;
    QUrl streamURL(const QString& kind, const QString& file) const;

    AppConfig m_config;
    std::shared_ptr<PanelSession> m_session;
};

extern template QCoro::Task<XtreamResult<QList<Category>>>
    XtreamAPI::fetch<Category>(QString) const;
extern template QCoro::Task<XtreamResult<QList<LiveChannel>>>
    XtreamAPI::fetch<LiveChannel>(QString) const;
extern template QCoro::Task<XtreamResult<QList<Movie>>> XtreamAPI::fetch<Movie>(QString) const;
extern template QCoro::Task<XtreamResult<QList<Series>>> XtreamAPI::fetch<Series>(QString) const;

} // namespace kavo
