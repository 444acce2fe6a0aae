#pragma once

#include "AnswerCache.h"
#include "Catalogue.h"
#include "HttpServer.h"
#include "MediaProvider.h"
#include "PanelGuide.h"
#include "PanelOptions.h"
#include "PlayerApi.h"
#include "Posters.h"
#include "Router.h"

#include <memory>

namespace kavo::panel {

// The running panel: a server whose catalogue links point back at the address it listens on.
class Panel {
public:
    Panel(PanelOptions options, std::unique_ptr<MediaProvider> media);

    // Starts listening; the error message on failure, or an empty string.
    QString start();
    // The address clients use, with the real port once started.
    QString baseURL() const;

    Router& router() { return *m_router; }

private:
    PanelOptions m_options;
    std::unique_ptr<MediaProvider> m_media;
    Posters m_posters;
    HttpServer m_server;
    // Made once the port is known, since the catalogue's links carry it.
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<AnswerCache> m_cache;
    std::unique_ptr<PanelGuide> m_guide;
    std::unique_ptr<PlayerApi> m_api;
    std::unique_ptr<Chaos> m_chaos;
    std::unique_ptr<Router> m_router;
};

} // namespace kavo::panel
