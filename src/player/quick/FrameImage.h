#pragma once

#include "player/VideoFrame.h"

#include <QImage>

namespace kavo::player {

// An RGB frame as an image that shares the frame's bytes and keeps them alive as long as it,
// or a texture made from it, needs them: no copy.
QImage sharedImage(const VideoFrame& frame);

} // namespace kavo::player
