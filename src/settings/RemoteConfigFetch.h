#pragma once

#include "RemoteConfig.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <chrono>
#include <optional>

namespace kavo {

// Where the configuration comes from and the key of its envelope.
struct RemoteConfigEndpoint {
    // Empty: nothing is fetched.
    QUrl url;
    // 32 bytes.
    QByteArray key;

    static RemoteConfigEndpoint fromDeployment();
};

inline constexpr std::chrono::seconds remoteConfigTimeout{20};

// GET of the endpoint (no query, no extra headers, never from a cache, 20 s), decoded. Every
// failure, an empty endpoint included, gives nothing; nothing is logged.
QCoro::Task<std::optional<RemoteConfig>> fetchRemoteConfig(RemoteConfigEndpoint endpoint);
// The deployment's endpoint.
QCoro::Task<std::optional<RemoteConfig>> fetchRemoteConfig();

} // namespace kavo
