#pragma once

#include "RemoteConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace kavo {

// The operator's endpoints and key. They belong to the deployment: the build sets them
// (CMake cache variables KAVO_REMOTE_CONFIG_URL, KAVO_REMOTE_CONFIG_KEY, KAVO_STATS_URL and the
// channel links below), and
// an environment variable of the same name, when set, overrides the build's value, even when
// it is empty.
struct Deployment {
    // Empty: the configuration is never fetched.
    QUrl remoteConfigURL;
    // 32 bytes, or empty when the configured text is not 64 hexadecimal digits (no envelope
    // can then be opened; clear documents still read).
    QByteArray remoteConfigKey;
    // Empty: no statistics report is sent.
    QUrl statsURL;
    // The channel links offered before any configuration brought its own, in order
    // (KAVO_CHANNEL_LINK1_NAME, KAVO_CHANNEL_LINK1_URL, … 3); a link without a name or an
    // address is left out.
    QList<ChannelLink> channelLinks;

    // Read anew on every call, so tests and the demo can change the environment.
    static Deployment current();
};

// 64 hexadecimal digits (either case, surrounding white space ignored) as 32 bytes.
std::optional<QByteArray> keyFromHex(const QString& text);

} // namespace kavo
