/*
 * Answers the player API for one request: handle reads the fault and guide specs from the route
 * and picks the action, answer checks the credentials and the account, and catalogueAnswer or
 * loginAnswer builds the JSON. withBodyFault then swaps or bends that JSON as the fault's body
 * item asks, and handle copies the fault's delay and stall onto the response. PlayerApi holds only
 * references to the options, catalogue, cache and guide, so those must outlive it. List actions
 * are served from the shared AnswerCache.
 */
#include "PlayerApi.h"

#include "Answers.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace kavo::panel {
namespace {

const QByteArray jsonType = "application/json";
const QByteArray htmlType = "text/html; charset=UTF-8";

// The action name `only=` uses for the login, which has no action parameter.
const QString loginAction = QStringLiteral("login");

// Sent with a 404 when wrong credentials are answered in the html404 mode.
const QByteArray notFoundPage =
    "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>\n"
    "<h1>Not Found</h1>\n<p>The requested URL was not found on this server.</p>\n"
    "</body></html>\n";
// The page a fault's html body item returns, with a 200 and an HTML content type.
const QByteArray maintenancePage =
    "<!DOCTYPE html>\n<html><head><title>Maintenance</title></head><body>\n"
    "<h1>We'll be back soon</h1>\n<p>The service is down for maintenance.</p>\n"
    "</body></html>\n";
// Complete but not JSON: a record whose last value is missing.
const QByteArray malformedJson = R"([{"num":1,"name":"Broken","stream_id":}])";

// The answer with one 0xFF byte at the start of the first name, as panels with broken
// imports send; an answer without names stays as it is.
QByteArray withInvalidUtf8(QByteArray json) {
    // Inserting right after the opening quote puts the byte first in the value, so {"name":"Ann"}
    // gets a name of 0xFF followed by Ann. indexOf finds the first key ending in name that is
    // followed by a string.
    const QByteArray marker = "name\":\"";
    const qsizetype at = json.indexOf(marker);
    if (at >= 0)
        json.insert(at + marker.size(), '\xFF');
    return json;
}

} // namespace

PlayerApi::PlayerApi(const PanelOptions& options, const Catalogue& catalogue, AnswerCache& cache,
                     const PanelGuide& guide)
    : m_options(options)
    , m_catalogue(catalogue)
    , m_cache(cache)
    , m_guide(guide) {}

// Without a /fault/ prefix the default FaultSpec applies. A spec that parseFaultSpec rejects
// becomes a 400 whose text is the parse error.
std::variant<FaultSpec, HttpResponse> faultSpecOf(const Route& route) {
    if (!route.faultSpec)
        return FaultSpec();
    auto parsed = parseFaultSpec(*route.faultSpec);
    if (const auto* error = std::get_if<QString>(&parsed))
        return HttpResponse::text(400, *error);
    return std::get<FaultSpec>(std::move(parsed));
}

HttpResponse faultStatusAnswer(int status) {
    return HttpResponse::text(status, QStringLiteral("fault: status %1").arg(status));
}

HttpResponse PlayerApi::handle(const Route& route, const Query& parameters) {
    // The fault spec is checked before the guide spec, so a request with both unreadable gets the
    // fault spec's 400.
    auto spec = faultSpecOf(route);
    if (auto* refusal = std::get_if<HttpResponse>(&spec))
        return std::move(*refusal);
    FaultSpec fault = std::get<FaultSpec>(std::move(spec));
    auto guide = guideSpecOf(route);
    if (auto* refusal = std::get_if<HttpResponse>(&guide))
        return std::move(*refusal);
    // Like the panels' PHP, an empty action is no action.
    QString action = parameters.value(u"action").value_or(QString());
    if (action.isEmpty())
        action = loginAction;
    // A fault limited to other actions is replaced by a default FaultSpec. This action is then
    // answered as if no fault were given, and the delay and stall come from that default too.
    if (!fault.appliesTo(action))
        fault = FaultSpec();

    HttpResponse response = answer(action, parameters, fault, std::get<GuideSpec>(guide));
    // Delay and stall are set after answer, so they reach every outcome, including the status and
    // rejected-credentials answers.
    response.delayMs = fault.delayMs;
    response.stallMs = fault.stallMs;
    return response;
}

HttpResponse PlayerApi::answer(const QString& action, const Query& parameters,
                               const FaultSpec& fault, const GuideSpec& guide) {
    // The status item comes before the credential check, so it answers even a request with wrong
    // credentials.
    if (fault.status)
        return faultStatusAnswer(*fault.status);
    if (!m_options.acceptsCredentials(parameters.value(u"username"),
                                      parameters.value(u"password"))) {
        // A per-request badCredentials item overrides the panel-wide mode from the options. Only
        // auth0 goes through withBodyFault, so the other modes ignore body faults.
        const auto mode = fault.badCredentials.value_or(m_options.badCredentials);
        if (mode != BadCredentials::auth0)
            return credentialsRejectedResponse(mode);
        return withBodyFault(answers::credentialsRejected(), fault);
    }
    // An account that is not active logs in, and gets its account instead of any list.
    if (action == loginAction || m_options.accountStatus != u"Active")
        return withBodyFault(loginAnswer(guide), fault);
    return withBodyFault(catalogueAnswer(action, parameters, guide), fault);
}

QByteArray PlayerApi::catalogueAnswer(const QString& action, const Query& parameters,
                                      const GuideSpec& guide) {
    // Actions that AnswerCache maps to a list are answered from the cache instead of being rebuilt
    // on each request.
    if (const auto list = AnswerCache::forAction(action))
        return m_cache.list(*list);
    if (action == u"get_series_info") {
        bool ok = false;
        // A missing or non-numeric series_id leaves ok false, so seriesInfo gets no index rather
        // than a lookup of 0.
        const qint64 id = parameters.value(u"series_id").value_or(QString()).toLongLong(&ok);
        return answers::seriesInfo(m_catalogue,
                                   ok ? m_catalogue.seriesIndex(id) : std::optional<int>());
    }
    if (action == u"get_short_epg")
        return m_guide.shortEpg(parameters, guide, m_options.now());
    if (action == u"get_simple_data_table")
        return m_guide.simpleDataTable(parameters, guide, m_options.now());
    // Any other action gets an empty JSON array.
    return "[]";
}

QByteArray PlayerApi::loginAnswer(const GuideSpec& guide) const {
    // The time comes from the options, so it includes the clock offset.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(m_options.now(), Qt::UTC);
    return answers::login({m_options.username, m_options.password, m_options.accountStatus,
                           m_options.host(), m_options.port, m_guide.zoneName(guide),
                           m_guide.zone()},
                          now);
}

// A list whose first item is listed again at its end, as some panels do.
QByteArray withFirstItemRepeated(const QByteArray& json) {
    // QJsonDocument::array() gives an empty array for a document holding an object, so a non-list
    // answer comes out as []. A list [a,b] becomes [a,b,a].
    QJsonArray items = QJsonDocument::fromJson(json).array();
    if (!items.isEmpty())
        items.append(items.first());
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

HttpResponse credentialsRejectedResponse(BadCredentials mode) {
    switch (mode) {
    case BadCredentials::auth0:
        return HttpResponse::bytes(200, jsonType, answers::credentialsRejected());
    case BadCredentials::html404:
        return HttpResponse::bytes(404, htmlType, notFoundPage);
    case BadCredentials::status401:
        return HttpResponse::empty(401);
    case BadCredentials::status403:
        return HttpResponse::empty(403);
    case BadCredentials::status884:
        return HttpResponse::empty(884);
    }
    // Reached only for a value outside the listed enumerators.
    return HttpResponse::empty(500);
}

HttpResponse withBodyFault(const QByteArray& json, const FaultSpec& fault) {
    switch (fault.body) {
    case FaultSpec::Body::normal:
        return HttpResponse::bytes(200, jsonType, json);
    case FaultSpec::Body::empty:
        return HttpResponse::bytes(200, jsonType, {});
    case FaultSpec::Body::malformed:
        return HttpResponse::bytes(200, jsonType, malformedJson);
    case FaultSpec::Body::truncated:
        // Keeps the first half, rounded down: an 11-byte answer keeps 5 bytes and is cut
        // mid-record.
        return HttpResponse::bytes(200, jsonType, json.first(json.size() / 2));
    case FaultSpec::Body::object:
        // Replaces whatever was asked for with the credentials-rejected body, while the status
        // stays 200.
        return HttpResponse::bytes(200, jsonType, answers::credentialsRejected());
    case FaultSpec::Body::html:
        return HttpResponse::bytes(200, htmlType, maintenancePage);
    case FaultSpec::Body::badUtf8:
        return HttpResponse::bytes(200, jsonType, withInvalidUtf8(json));
    case FaultSpec::Body::repeated:
        return HttpResponse::bytes(200, jsonType, withFirstItemRepeated(json));
    case FaultSpec::Body::huge:
    // Neither huge mode uses the JSON: the body is a FillerArrayBody of hugeBytes, and the flag
    // tells it whether huge or chunkedHuge was asked for. Only the content type is set here; no
    // status is set.
    case FaultSpec::Body::chunkedHuge: {
        HttpResponse response;
        response.setHeader("Content-Type", jsonType);
        response.body =
            std::make_shared<FillerArrayBody>(fault.hugeBytes, fault.body == FaultSpec::Body::huge);
        return response;
    }
    }
    // Reached only for a body value outside the listed enumerators, and the JSON then goes out
    // unchanged.
    return HttpResponse::bytes(200, jsonType, json);
}

} // namespace kavo::panel
