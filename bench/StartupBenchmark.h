#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// startup: the kavo executable from process start to the first frame of its tabs, with the
// large panel's catalogue in its cache, against an empty Qt Quick window's first frame plus
// the raw load of the same rows.
BenchCommand startupBenchmark();

} // namespace kavo::bench
