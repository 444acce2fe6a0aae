#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// decode --panel DIR: the three big lists into records, against simdjson parsing the same
// bytes and visiting every value.
BenchCommand decodeBenchmark();

} // namespace kavo::bench
