/*
 * Fetches the operator's remote configuration. The endpoint comes either from the caller or from
 * the current deployment. It is requested once with the fixed timeout, and the body is decoded
 * with the endpoint's key.
 */
#include "RemoteConfigFetch.h"

#include "ConfigDocument.h"
#include "Deployment.h"
#include "OperatorHttp.h"

namespace kavo {

RemoteConfigEndpoint RemoteConfigEndpoint::fromDeployment() {
    const Deployment deployment = Deployment::current();
    return {deployment.remoteConfigURL, deployment.remoteConfigKey};
}

QCoro::Task<std::optional<RemoteConfig>> fetchRemoteConfig(RemoteConfigEndpoint endpoint) {
    // With no address nothing is requested at all.
    if (endpoint.url.isEmpty())
        co_return std::nullopt;
    OperatorRequest request;
    request.url = endpoint.url;
    request.timeout = remoteConfigTimeout;
    auto body = co_await exchange(std::move(request));
    // A failed exchange ends the fetch here, before any decoding is tried.
    if (!body)
        co_return std::nullopt;
    co_return decodeRemoteConfig(std::move(*body), endpoint.key);
}

QCoro::Task<std::optional<RemoteConfig>> fetchRemoteConfig() {
    return fetchRemoteConfig(RemoteConfigEndpoint::fromDeployment());
}

} // namespace kavo
