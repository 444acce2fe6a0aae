#pragma once

#include "AnswerCache.h"
#include "FaultSpec.h"
#include "HttpMessage.h"
#include "PanelOptions.h"
#include "QueryString.h"
#include "Route.h"

namespace kavo::panel {

// Answers <prefix>/player_api.php: the login, the list actions and get_series_info, with the
// account's failures and the faults a /fault/SPEC prefix asks for.
class PlayerApi {
public:
    PlayerApi(const PanelOptions& options, const Catalogue& catalogue, AnswerCache& cache);

    HttpResponse handle(const Route& route, const Query& parameters);

private:
    HttpResponse answer(const QString& action, const Query& parameters, const FaultSpec& fault);
    QByteArray catalogueAnswer(const QString& action, const Query& parameters);
    QByteArray loginAnswer() const;

    const PanelOptions& m_options;
    const Catalogue& m_catalogue;
    AnswerCache& m_cache;
};

// The answer to a wrong user name or password in the given mode.
HttpResponse credentialsRejectedResponse(BadCredentials mode);

// The JSON answer as a fault's `body` item changes it.
HttpResponse withBodyFault(const QByteArray& json, const FaultSpec& fault);

} // namespace kavo::panel
