#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// browse-filter: a keystroke in the films tab's search, from the moment its run starts to the
// new list in the tab's model, over the large panel's catalogue; against the raw substring
// scan of the same keys that `filter` takes as its floor.
BenchCommand browseFilterBenchmark();

} // namespace kavo::bench
