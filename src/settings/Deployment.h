#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace kavo {

// The operator's endpoints and key. They belong to the deployment: the build sets them
// (CMake cache variables KAVO_REMOTE_CONFIG_URL, KAVO_REMOTE_CONFIG_KEY, KAVO_STATS_URL), and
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

    // Read anew on every call, so tests and the demo can change the environment.
    static Deployment current();
};

// 64 hexadecimal digits (either case, surrounding white space ignored) as 32 bytes.
std::optional<QByteArray> keyFromHex(const QString& text);

} // namespace kavo
