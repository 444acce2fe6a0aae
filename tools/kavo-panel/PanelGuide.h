#pragma once

#include "Catalogue.h"
#include "GuideSpec.h"
#include "HttpMessage.h"
#include "MediaProvider.h"
#include "QueryString.h"
#include "Route.h"

#include <QDateTime>
#include <QTimeZone>
#include <mutex>
#include <variant>

namespace kavo::panel {

// The panel's programme guide for its catalogue's channels: xmltv.php (plain or gzip), the
// short guide actions of player_api.php with Base64 texts, the clock fields of the login,
// and catch-up addresses under /timeshift/ for channels with an archive. Programmes run from
// a week back to a week ahead of the moment asked; times are written in the panel's zone.
class PanelGuide {
public:
    PanelGuide(const Catalogue& catalogue, QTimeZone zone, quint64 seed);

    const QTimeZone& zone() const { return m_zone; }

    // The guide channels of the catalogue, each once, in catalogue order.
    const std::vector<std::string>& channels() const;
    // The whole guide as of `now`: the catalogue's channels and two the catalogue lacks.
    XmltvDocument document(qint64 now) const;

    HttpResponse xmltv(const GuideSpec& spec, qint64 now) const;
    // "get_short_epg" and "get_simple_data_table" for the request's stream_id.
    QByteArray shortEpg(const Query& parameters, const GuideSpec& spec, qint64 now) const;
    QByteArray simpleDataTable(const Query& parameters, const GuideSpec& spec, qint64 now) const;

    // The login's "timezone": absent or unknown when the options ask so.
    std::optional<QByteArray> zoneName(const GuideSpec& spec) const;

    // What a /timeshift/USER/PASS/MINUTES/YYYY-MM-DD:HH-MM/ID.EXT address names once the
    // credentials are accepted: an answer (a playlist, or a 404 outside the archive window),
    // or the live segment to send.
    std::variant<HttpResponse, MediaRequest> timeshift(const QString& file, qint64 now) const;

private:
    std::optional<int> channelIndex(const Query& parameters) const;
    QByteArray listings(const Query& parameters, const GuideSpec& spec, qint64 now,
                        bool wholeTable) const;

    const Catalogue& m_catalogue;
    QTimeZone m_zone;
    quint64 m_seed;
    mutable std::once_flag m_channelsMade;
    mutable std::vector<std::string> m_channels;
};

// A guide spec from a /guide/SPEC/ prefix, or the answer that refuses an unreadable one.
std::variant<GuideSpec, HttpResponse> guideSpecOf(const Route& route);

} // namespace kavo::panel
