/*
 * Turns a still-encoded request path into a Route by trying fixed shapes in order: a final
 * player_api.php or xmltv.php, then a timeshift segment, then /images/KIND/ID.png, then a live,
 * movie or series segment. The first match wins, and anything else stays a page. The path is split
 * on slashes before each segment is decoded, so an encoded slash stays inside its segment, and
 * empty segments are dropped, so "//a//b/" gives path "/a/b".
 */
#include "Route.h"

#include "QueryString.h"

#include <QStringList>
#include <algorithm>

namespace kavo::panel {
namespace {

std::optional<MediaKind> mediaKind(const QString& segment) {
    if (segment == u"live")
        return MediaKind::live;
    if (segment == u"movie")
        return MediaKind::movie;
    if (segment == u"series")
        return MediaKind::series;
    return std::nullopt;
}

// "123.png" → 123.
std::optional<qint64> imageID(const QString& file) {
    // A name counts only if it has a non-empty, all-digit stem before ".png", so "12a.png" and
    // ".png" fall through to a page; toLongLong still refuses more digits than a qint64 holds.
    if (!file.endsWith(u".png"))
        return std::nullopt;
    const QStringView digits = QStringView(file).chopped(4);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const qint64 id = digits.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

} // namespace

Route parseRoute(QByteArrayView rawPath) {
    QStringList segments;
    for (const auto& raw : QByteArray::fromRawData(rawPath.data(), rawPath.size()).split('/')) {
        if (!raw.isEmpty())
            segments.append(QString::fromUtf8(percentDecode(raw, false)));
    }

    Route route;
    route.path = u'/' + segments.join(u'/');

    if (!segments.isEmpty() &&
        (segments.last() == u"player_api.php" || segments.last() == u"xmltv.php")) {
        route.kind = segments.last() == u"xmltv.php" ? Route::Kind::xmltv : Route::Kind::playerApi;
        if (segments.size() >= 3 && segments[0] == u"fault")
            route.faultSpec = segments[1];
        if (segments.size() >= 3 && segments[0] == u"guide")
            route.guideSpec = segments[1];
        return route;
    }

    // Five segments must follow "timeshift" (user, password, minutes, start, file), so the search
    // stops five short of the end.
    for (qsizetype i = 0; i + 5 < segments.size(); ++i) {
        if (segments[i] == u"timeshift") {
            route.kind = Route::Kind::timeshift;
            route.username = segments[i + 1];
            route.password = segments[i + 2];
            route.file = segments.sliced(i + 3).join(u'/');
            return route;
        }
    }

    if (segments.size() == 3 && segments[0] == u"images") {
        if (const auto id = imageID(segments[2])) {
            route.kind = Route::Kind::image;
            route.imageKind = segments[1];
            route.imageID = *id;
            return route;
        }
    }

    // Needs user, password and at least one file segment after the kind, e.g. "/live/u/p/1.ts"
    // matches at i = 0.
    for (qsizetype i = 0; i + 3 < segments.size(); ++i) {
        if (const auto kind = mediaKind(segments[i])) {
            route.kind = Route::Kind::media;
            route.mediaKind = *kind;
            // A fault prefix counts only as exactly the two segments before the kind, as in
            // "/fault/slow/live/u/p/1.ts".
            if (i == 2 && segments[0] == u"fault")
                route.faultSpec = segments[1];
            route.username = segments[i + 1];
            route.password = segments[i + 2];
            route.file = segments.sliced(i + 3).join(u'/');
            return route;
        }
    }
    return route;
}

} // namespace kavo::panel
