// The repair of ill-formed UTF-8 that every panel answer may go through: its output is always
// well-formed, a well-formed input comes back unchanged, and a second pass changes nothing.

#include "FuzzSupport.h"
#include "model/Utf8Repair.h"

#include <simdjson.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kavo::fuzz::require;
    const QByteArray input = kavo::fuzz::bytesOf(data, size);
    const QByteArray repaired = kavo::repairUtf8(input);
    require(simdjson::validate_utf8(repaired.constData(), size_t(repaired.size())),
            "the repaired bytes are well-formed UTF-8");
    if (simdjson::validate_utf8(input.constData(), size_t(input.size())))
        require(repaired == input, "well-formed input is left as it is");
    require(kavo::repairUtf8(repaired) == repaired, "a second repair changes nothing");
    return 0;
}
