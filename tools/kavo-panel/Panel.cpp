#include "Panel.h"

namespace kavo::panel {

Panel::Panel(PanelOptions options, std::unique_ptr<MediaProvider> media)
    : m_options(std::move(options))
    , m_media(std::move(media))
    , m_server([this](const HttpRequest& request) { return m_router->handle(request); },
               m_options.verbose) {}

QString Panel::start() {
    if (!m_server.listen(m_options.listen, m_options.port))
        return m_server.errorString();
    m_options.port = m_server.port();
    m_catalogue = std::make_unique<Catalogue>(m_options.shape, (baseURL() + "/images").toUtf8());
    m_cache = std::make_unique<AnswerCache>(*m_catalogue);
    m_api = std::make_unique<PlayerApi>(m_options, *m_catalogue, *m_cache);
    m_router = std::make_unique<Router>(m_options, *m_api, *m_media, m_posters);
    return {};
}

QString Panel::baseURL() const {
    return QStringLiteral("http://%1:%2").arg(m_options.hostForURLs()).arg(m_options.port);
}

} // namespace kavo::panel
