#pragma once

#include "BenchSupport.h"

namespace kavo::bench {

// kavo-bench epg --xmltv FILE: a guide file streamed into the store against a raw XML scan
// plus raw inserts of the same rows, the peak memory it takes, and now and next for 25 000
// channels. Make the file with kavo-panel --write-xmltv FILE --xmltv-channels 1000.
BenchCommand epgBenchmark();

} // namespace kavo::bench
