/*
 * Dispatches each request by the shape of its path, and only then narrows the answer to any
 * requested byte range. Player API answers and added pages pass through the optional Chaos object;
 * media, guide, timeshift and image answers never do. Media, timeshift and the guide check
 * credentials themselves, while the player API gets the route and parameters as they are. Streams
 * and images mark their responses as range-capable, and applyRange acts on that mark afterwards.
 */
#include "Router.h"

#include "ByteRange.h"
#include "RequestParser.h"

namespace kavo::panel {
namespace {

bool isSupportedMethod(const QByteArray& method) {
    return method == "GET" || method == "HEAD" || method == "POST";
}

QByteArray contentRange(qint64 first, qint64 last, qint64 size) {
    return "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' +
           QByteArray::number(size);
}

} // namespace

Router::Router(const PanelOptions& options, PlayerApi& api, MediaProvider& media, Posters& posters,
               const PanelGuide& guide, Chaos* chaos)
    : m_options(options)
    , m_api(api)
    , m_media(media)
    , m_posters(posters)
    , m_guide(guide)
    , m_chaos(chaos) {}

void Router::addPage(const QString& path, PageHandler handler) {
    m_pages.insert(path, std::move(handler));
}

HttpResponse Router::handle(const HttpRequest& request) {
    // Any other method is refused with 405 before the path is parsed, and the response lists the
    // three allowed methods in Allow.
    if (!isSupportedMethod(request.method)) {
        HttpResponse response = HttpResponse::text(405, QStringLiteral("method not allowed"));
        response.setHeader("Allow", "GET, HEAD, POST");
        return response;
    }
    HttpResponse response = route(request);
    // Ranges are applied after routing, so every handler builds a whole 200 answer and never looks
    // at the Range header.
    applyRange(request, response);
    return response;
}

HttpResponse Router::route(const HttpRequest& request) {
    const Route route = parseRoute(request.path);
    switch (route.kind) {
    case Route::Kind::playerApi: {
        HttpResponse answer = m_api.handle(route, requestParameters(request));
        // A request that names its own fault gets the API's answer unchanged; only requests
        // without /fault/SPEC are handed to chaos.
        return route.faultSpec ? answer : spoiled(std::move(answer));
    }
    case Route::Kind::media:
        return media(route);
    case Route::Kind::xmltv:
        return xmltv(route, requestParameters(request));
    case Route::Kind::timeshift:
        return timeshift(route);
    case Route::Kind::image:
        return image(route);
    case Route::Kind::page:
        break;
    }
    // Pages match the decoded path exactly, with no prefix matching, so "/stats.php" and
    // "/stats.php/" are the same key but "/a/stats.php" is not.
    if (const auto page = m_pages.constFind(route.path); page != m_pages.constEnd())
        return spoiled((*page)(request, requestParameters(request)));
    return HttpResponse::text(404, QStringLiteral("not found: %1").arg(route.path));
}

HttpResponse Router::spoiled(HttpResponse answer) {
    return m_chaos ? m_chaos->apply(std::move(answer)) : answer;
}

// A slow or failing stream for players to be tried against: of a fault's items, the status
// and the delay apply to media.
HttpResponse Router::media(const Route& route) {
    auto spec = faultSpecOf(route);
    // faultSpecOf returns either a ready answer, which is sent as it is with no credential check
    // or delay, or the fault to apply.
    if (auto* refusal = std::get_if<HttpResponse>(&spec))
        return std::move(*refusal);
    const FaultSpec& fault = std::get<FaultSpec>(spec);
    HttpResponse response;
    // Credentials are checked before the fault's status, so bad credentials give 401 even when a
    // fault status is asked for.
    if (!m_options.acceptsCredentials(route.username, route.password))
        response = HttpResponse::empty(401);
    else if (fault.status)
        response = faultStatusAnswer(*fault.status);
    else
        response = serveMedia({route.mediaKind, route.file});
    // The fault's delay applies to whichever answer was chosen, including 401 and the fault
    // status.
    response.delayMs = fault.delayMs;
    return response;
}

HttpResponse Router::xmltv(const Route& route, const Query& parameters) {
    // The guide's credentials come from the query or form fields, not from the path as for media.
    if (!m_options.acceptsCredentials(parameters.value(u"username"), parameters.value(u"password")))
        return HttpResponse::empty(401);
    auto spec = guideSpecOf(route);
    if (auto* refusal = std::get_if<HttpResponse>(&spec))
        return std::move(*refusal);
    return m_guide.xmltv(std::get<GuideSpec>(spec), m_options.now());
}

HttpResponse Router::timeshift(const Route& route) {
    if (!m_options.acceptsCredentials(route.username, route.password))
        return HttpResponse::empty(401);
    // The guide turns the timeshift file (minutes, start, file) into either a stream to serve or
    // an answer of its own.
    auto target = m_guide.timeshift(route.file, m_options.now());
    if (auto* answer = std::get_if<HttpResponse>(&target))
        return std::move(*answer);
    return serveMedia(std::get<MediaRequest>(target));
}

HttpResponse Router::serveMedia(const MediaRequest& request) {
    const auto item = m_media.find(request);
    if (!item)
        return HttpResponse::text(404, QStringLiteral("no such stream: %1").arg(request.file));

    HttpResponse response;
    response.setHeader("Content-Type", item->contentType);
    response.acceptsRanges = true;
    // Content is either a file path, opened now so a missing or unreadable file becomes a 404, or
    // bytes held in memory.
    if (const auto* path = std::get_if<QString>(&item->content)) {
        auto file = FileBody::open(*path);
        if (!file)
            return HttpResponse::text(404,
                                      QStringLiteral("stream unavailable: %1").arg(request.file));
        response.body = std::move(file);
    } else {
        response.body = std::make_shared<BytesBody>(std::get<QByteArray>(item->content));
    }
    return response;
}

HttpResponse Router::image(const Route& route) {
    const auto png = m_posters.png(route.imageKind, route.imageID);
    if (!png)
        return HttpResponse::text(404, QStringLiteral("no such image: %1").arg(route.path));
    HttpResponse response = HttpResponse::bytes(200, "image/png", *png);
    // Lets clients cache images for a day (86400 seconds).
    response.setHeader("Cache-Control", "max-age=86400");
    response.acceptsRanges = true;
    return response;
}

void applyRange(const HttpRequest& request, HttpResponse& response) {
    // Accept-Ranges is set on every range-capable response with a body, even when no Range was
    // asked for.
    if (!response.acceptsRanges || !response.body)
        return;
    response.setHeader("Accept-Ranges", "bytes");
    const auto header = request.header("Range");
    const auto size = response.body->size();
    // Skips narrowing when there is no Range header, when the body's size is unknown (an optional
    // with no value), when the status is not 200, or when the request is a POST.
    if (!header || !size || response.status != 200 || request.method == "POST")
        return;
    const ByteRange range = parseByteRange(*header, *size);
    switch (range.kind) {
    case ByteRange::Kind::whole:
        return;
    case ByteRange::Kind::unsatisfiable:
        response.status = 416;
        response.body.reset();
        response.setHeader("Content-Range", "bytes */" + QByteArray::number(*size));
        return;
    case ByteRange::Kind::part:
        // For bytes 0 to 99 of a 1000-byte body, this gives 206 with "bytes 0-99/1000". If the
        // body refuses to be restricted, the whole 200 answer is sent.
        if (response.body->restrict(range.first, range.length())) {
            response.status = 206;
            response.setHeader("Content-Range", contentRange(range.first, range.last, *size));
        }
        return;
    }
}

} // namespace kavo::panel
