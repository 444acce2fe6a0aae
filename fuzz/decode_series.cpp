// The panel's answer, as the panel client hands it to the decoder.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavo::fuzz::checkDecoded(kavo::decodeSeriesList(kavo::fuzz::bytesOf(data, size)));
    return 0;
}
