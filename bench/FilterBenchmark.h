#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// filter --panel DIR: the browse filter and the global search over the panel's catalogue,
// against a raw substring scan of the same search keys.
BenchCommand filterBenchmark();

} // namespace kavo::bench
