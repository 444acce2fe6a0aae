#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// browse-scroll: the films tab over the large panel's catalogue in an offscreen window, its
// grid scrolled at a steady flick speed from the top to the bottom; the 99th percentile of the
// frame times, against the same tab whose cells are plain rectangles.
BenchCommand browseScrollBenchmark();

} // namespace kavo::bench
