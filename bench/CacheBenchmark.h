#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// cache --panel DIR: saving and loading the large panel's catalogue, against raw prepared
// SQLite inserts of the same rows in one transaction and a raw indexed SELECT of them.
BenchCommand cacheBenchmark();

} // namespace kavo::bench
