#pragma once

#include "RemoteConfig.h"

#include <QList>
#include <QSettings>
#include <optional>

namespace kavo {

// The last channel list the operator sent, kept in the preferences under "pel.channels.v1"
// as the UTF-8 bytes of its JSON array, for the settings screen while no configuration has
// arrived in this process.
inline constexpr char channelLinksKey[] = "pel.channels.v1";

void storeChannelLinks(QSettings& preferences, const QList<ChannelLink>& links);
// Nothing when the value is missing or is not such an array.
std::optional<QList<ChannelLink>> loadChannelLinks(const QSettings& preferences);

} // namespace kavo
