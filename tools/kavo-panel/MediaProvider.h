#pragma once

#include "Route.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace kavo::panel {

// A request for a stream's bytes, with credentials already accepted.
struct MediaRequest {
    MediaKind kind = MediaKind::live;
    // What follows /KIND/USER/PASS/: "1001.m3u8", "100001.mp4", or a live segment's path.
    QString file;
};

struct MediaItem {
    QByteArray contentType;
    // A file on disk (served with Range support), or bytes made in memory (a playlist).
    std::variant<QString, QByteArray> content;
};

// Where the panel finds the media behind /live, /movie and /series addresses. The panel
// streams what it gets, answering Range requests; nothing found is a 404.
class MediaProvider {
public:
    virtual ~MediaProvider();
    virtual std::optional<MediaItem> find(const MediaRequest& request) = 0;
};

// The panel without media: every stream address is a 404.
class NoMediaProvider final : public MediaProvider {
public:
    std::optional<MediaItem> find(const MediaRequest& request) override;
};

} // namespace kavo::panel
