#pragma once

#include "AnswerCache.h"
#include "FaultSpec.h"
#include "HttpMessage.h"
#include "PanelGuide.h"
#include "PanelOptions.h"
#include "QueryString.h"
#include "Route.h"

#include <variant>

namespace kavo::panel {

// The faults a route's /fault/SPEC prefix asks for (none without one), or the 400 that refuses
// a spec the panel cannot read.
std::variant<FaultSpec, HttpResponse> faultSpecOf(const Route& route);
// What a fault's status item answers.
HttpResponse faultStatusAnswer(int status);

// Answers <prefix>/player_api.php: the login, the list actions, get_series_info and the short
// guide actions, with the account's failures and the faults a /fault/SPEC prefix asks for.
class PlayerApi {
public:
    PlayerApi(const PanelOptions& options, const Catalogue& catalogue, AnswerCache& cache,
              const PanelGuide& guide);

    HttpResponse handle(const Route& route, const Query& parameters);

private:
    HttpResponse answer(const QString& action, const Query& parameters, const FaultSpec& fault,
                        const GuideSpec& guide);
    QByteArray catalogueAnswer(const QString& action, const Query& parameters,
                               const GuideSpec& guide);
    QByteArray loginAnswer(const GuideSpec& guide) const;

    const PanelOptions& m_options;
    const Catalogue& m_catalogue;
    AnswerCache& m_cache;
    const PanelGuide& m_guide;
};

// The answer to a wrong user name or password in the given mode.
HttpResponse credentialsRejectedResponse(BadCredentials mode);

// The JSON answer as a fault's `body` item changes it.
HttpResponse withBodyFault(const QByteArray& json, const FaultSpec& fault);

} // namespace kavo::panel
