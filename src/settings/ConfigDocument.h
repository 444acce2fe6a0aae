#pragma once

#include "RemoteConfig.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace kavo {

// Reads the body of the operator's configuration endpoint: a configuration object, a bare
// array of server entries, or an envelope around either (envelopes may nest), opened with
// `key`. Nothing when the body is not JSON, has another shape, or an envelope does not open.
std::optional<RemoteConfig> decodeRemoteConfig(QByteArray body, const QByteArray& key);

// One entry of a "servers" list: nothing when it is hidden or lacks a host or user name.
std::optional<ServerConfig> readServerEntry(const QJsonObject& entry);
// One entry of a "channels" list: nothing when it is hidden, lacks a name or has no address
// that parses.
std::optional<ChannelLink> readChannelEntry(const QJsonObject& entry);

AppControlConfig readAppSection(const QJsonObject& section);
PromoConfig readPromoSection(const QJsonObject& section);

} // namespace kavo
