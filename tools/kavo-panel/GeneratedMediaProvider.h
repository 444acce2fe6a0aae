#pragma once

#include "Catalogue.h"
#include "MediaProvider.h"
#include "TestMedia.h"

#include <functional>

namespace kavo::panel {

// Serves playable media under the catalogue's stream addresses: every live channel as a live
// HLS stream, every film and episode as the test film in the container its extension names
// ("avi" gets the Matroska file, which players recognise by its content). Addresses of
// channels, films or episodes the catalogue does not have, or with another extension, find
// nothing. Besides the catalogue, /movie/USER/PASS/bench-1080p30.mp4 is the playback
// benchmark's clip.
class GeneratedMediaProvider final : public MediaProvider {
public:
    static constexpr const char* benchClipFile = "bench-1080p30.mp4";

    using Clock = std::function<qint64()>; // milliseconds since the epoch

    GeneratedMediaProvider(const CatalogueShape& shape, QString mediaDirectory, Clock clock = {});

    std::optional<MediaItem> find(const MediaRequest& request) override;

private:
    std::optional<MediaItem> live(const QString& file);
    std::optional<MediaItem> film(const QString& file, bool isEpisode);
    std::optional<MediaItem> benchClip();
    bool mediaReady();

    Catalogue m_catalogue;
    TestMedia m_media;
    Clock m_clock;
};

} // namespace kavo::panel
