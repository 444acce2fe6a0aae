#include "Panel.h"

namespace kavo::panel {

// Owns every part of a running panel and builds them in dependency order: catalogue, answer cache,
// guide, player API, optional chaos, then router. The server's handler dereferences m_router, so
// start must succeed before any request is handled. Everything after listen is created there
// because the catalogue's image links embed the bound port.
Panel::Panel(PanelOptions options, std::unique_ptr<MediaProvider> media)
    : m_options(std::move(options))
    , m_media(std::move(media))
    , m_server([this](const HttpRequest& request) { return m_router->handle(request); },
               m_options.verbose) {}

QString Panel::start() {
    if (!m_options.tlsCertificate.isEmpty()) {
        if (const QString error = m_server.useTls(m_options.tlsCertificate, m_options.tlsKey);
            !error.isEmpty())
            return error;
    }
    if (!m_server.listen(m_options.listen, m_options.port))
        return m_server.errorString();
    // With port 0 the system picks a free port. Copying it back makes baseURL and the catalogue
    // links carry the real one.
    m_options.port = m_server.port();
    m_catalogue = std::make_unique<Catalogue>(m_options.shape, (baseURL() + "/images").toUtf8());
    m_cache = std::make_unique<AnswerCache>(*m_catalogue);
    m_guide = std::make_unique<PanelGuide>(*m_catalogue, m_options.timeZone, m_options.shape.seed);
    m_api = std::make_unique<PlayerApi>(m_options, *m_catalogue, *m_cache, *m_guide);
    if (m_options.chaosSeed)
        m_chaos = std::make_unique<Chaos>(*m_options.chaosSeed);
    m_router =
        std::make_unique<Router>(m_options, *m_api, *m_media, m_posters, *m_guide, m_chaos.get());
    return {};
}

QString Panel::baseURL() const {
    const QString scheme =
        m_options.tlsCertificate.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://%2:%3").arg(scheme, m_options.hostForURLs()).arg(m_options.port);
}

} // namespace kavo::panel
