/*
 * Builds the Deployment from environment variables, falling back to the values compiled into
 * DeploymentDefaults. Endpoint addresses are trimmed and must parse strictly, the key must be 64
 * hexadecimal digits, and up to three channel links are collected in order.
 */
#include "Deployment.h"

#include "settings/DeploymentDefaults.h"

#include <algorithm>

namespace kavo {
namespace {

QString setting(const char* variable, const char* builtValue) {
    // A variable that is set but empty still wins: KAVO_STATS_URL= turns statistics off even when
    // the build has an address.
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    return QString::fromUtf8(builtValue);
}

// An address that does not parse counts as none: no request is better than a broken one.
QUrl endpoint(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QList<ChannelLink> builtInChannelLinks() {
    QList<ChannelLink> links;
    for (int i = 0; i < 3; ++i) {
        // Gives KAVO_CHANNEL_LINK1 to KAVO_CHANNEL_LINK3; index i reads row i of the built-in
        // table, name in column 0 and address in column 1.
        const QByteArray prefix = "KAVO_CHANNEL_LINK" + QByteArray::number(i + 1);
        ChannelLink link{
            setting((prefix + "_NAME").constData(), deployment::channelLinks[i][0]).trimmed(),
            setting((prefix + "_URL").constData(), deployment::channelLinks[i][1]).trimmed()};
        // A link's address is only trimmed here, not parsed.
        if (!link.name.isEmpty() && !link.url.isEmpty())
            links.append(std::move(link));
    }
    return links;
}

} // namespace

Deployment Deployment::current() {
    return {
        endpoint(setting("KAVO_REMOTE_CONFIG_URL", deployment::remoteConfigURL)),
        keyFromHex(setting("KAVO_REMOTE_CONFIG_KEY", deployment::remoteConfigKey))
            .value_or(QByteArray()),
        endpoint(setting("KAVO_STATS_URL", deployment::statsURL)),
        builtInChannelLinks(),
    };
}

std::optional<QByteArray> keyFromHex(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.size() != 64)
        return std::nullopt;
    const auto isHexDigit = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (!std::all_of(digits.begin(), digits.end(),
                     [&](QChar c) { return isHexDigit(c.unicode()); }))
        return std::nullopt;
    // The length and digit checks come first because fromHex skips invalid characters without
    // reporting them; 64 digits give 32 bytes.
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace kavo
