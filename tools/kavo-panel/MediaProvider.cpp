/*
 * The out-of-line destructor of the provider interface, and a provider whose every lookup finds
 * nothing.
 */
#include "MediaProvider.h"

namespace kavo::panel {

MediaProvider::~MediaProvider() = default;

std::optional<MediaItem> NoMediaProvider::find(const MediaRequest&) {
    return std::nullopt;
}

} // namespace kavo::panel
