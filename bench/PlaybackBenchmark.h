#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// playback: the panel's 1080p 30 fps clip played through the player's controller and video
// item in an offscreen window: the share of the clip's frames that reached the scene graph,
// and the process's CPU time per shown frame against libVLC decoding the clip alone.
BenchCommand playbackBenchmark();

} // namespace kavo::bench
