#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kavo::panel {

enum class MediaKind { live, movie, series };

// What a request path names, before credentials or the catalogue are looked at.
struct Route {
    enum class Kind {
        playerApi, // <any prefix>/player_api.php, with /fault/SPEC as a fault-injecting prefix
        xmltv,     // <any prefix>/xmltv.php
        timeshift, // <any prefix>/timeshift/USER/PASS/MINUTES/START/FILE
        media,     // <any prefix>/{live,movie,series}/USER/PASS/FILE..., with /fault/SPEC too
        image,     // /images/KIND/ID.png
        page,      // anything else: the route table's pages, or 404
    };

    Kind kind = Kind::page;
    // playerApi, media
    std::optional<QString> faultSpec;
    // playerApi, xmltv: a /guide/SPEC prefix shaping the guide's answers
    std::optional<QString> guideSpec;
    // media, timeshift
    MediaKind mediaKind = MediaKind::live;
    QString username;
    QString password;
    QString file; // what follows the password, segments joined by "/"
    // image
    QString imageKind;
    qint64 imageID = 0;
    // page: the decoded path
    QString path;

    friend bool operator==(const Route&, const Route&) = default;
};

// `rawPath` is the request target's path, still percent-encoded.
Route parseRoute(QByteArrayView rawPath);

} // namespace kavo::panel
