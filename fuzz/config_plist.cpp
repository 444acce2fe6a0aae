// Config.plist, XML or binary: only its text entries are kept.

#include "FuzzSupport.h"
#include "model/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kavo::BundleDictionary dictionary =
        kavo::parseBundleFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The built-in servers are made from whatever the file held.
    kavo::fuzz::require(!kavo::builtInServers(QProcessEnvironment(), dictionary).isEmpty(),
                        "there is always a first built-in server");
    return 0;
}
