#pragma once

#include "Chaos.h"
#include "HttpMessage.h"
#include "MediaProvider.h"
#include "PanelGuide.h"
#include "PanelOptions.h"
#include "PlayerApi.h"
#include "Posters.h"
#include "QueryString.h"

#include <QHash>
#include <functional>

namespace kavo::panel {

// Sends each request to the part of the panel its path names. The player API, media and
// artwork have fixed shapes of path; other pages (operator pages such as /index.php or
// /stats.php) are added by exact path; anything else is a 404.
class Router {
public:
    using PageHandler = std::function<HttpResponse(const HttpRequest&, const Query&)>;

    // With `chaos`, the player API's answers and the added pages misbehave as it says, except
    // for requests that name their own faults (/fault/SPEC).
    Router(const PanelOptions& options, PlayerApi& api, MediaProvider& media, Posters& posters,
           const PanelGuide& guide, Chaos* chaos = nullptr);

    void addPage(const QString& path, PageHandler handler);

    HttpResponse handle(const HttpRequest& request);

private:
    HttpResponse route(const HttpRequest& request);
    HttpResponse media(const Route& route);
    HttpResponse serveMedia(const MediaRequest& request);
    HttpResponse xmltv(const Route& route, const Query& parameters);
    HttpResponse timeshift(const Route& route);
    HttpResponse image(const Route& route);
    HttpResponse spoiled(HttpResponse answer);

    const PanelOptions& m_options;
    PlayerApi& m_api;
    MediaProvider& m_media;
    Posters& m_posters;
    const PanelGuide& m_guide;
    Chaos* m_chaos;
    QHash<QString, PageHandler> m_pages;
};

// Narrows a response that accepts ranges to the request's Range (206), or refuses an
// unsatisfiable one (416).
void applyRange(const HttpRequest& request, HttpResponse& response);

} // namespace kavo::panel
