// The body of the operator's configuration endpoint, in clear or in envelopes under the test
// key: whatever it holds, a configuration that comes out keeps the rules of its readers.

#include "FuzzSupport.h"
#include "TestKey.h"
#include "settings/ConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kavo::fuzz::require;
    const auto config =
        kavo::decodeRemoteConfig(kavo::fuzz::bytesOf(data, size), kavo::fuzz::testKey());
    if (!config)
        return 0;
    require(config->hasServerList || config->servers.isEmpty(), "servers come only with a list");
    require(config->hasChannelList || config->channels.isEmpty(), "links come only with a list");
    for (const kavo::ServerConfig& server : config->servers)
        require(!server.host.isEmpty() && !server.username.isEmpty() && !server.name.isEmpty(),
                "a server entry has a host, a user name and a name");
    for (const kavo::ChannelLink& link : config->channels)
        require(!link.name.isEmpty() && !link.url.isEmpty(), "a channel link has a name and url");
    return 0;
}
