#pragma once

#include "model/PlayableItem.h"
#include "player/PlaybackRules.h"

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavo::desktop {

// What the desktop's media controls are told, worked out from the player's values alone.

// "Playing" while the stream opens, buffers or plays, "Paused" while paused, "Stopped"
// otherwise (no player, failed, stopped, ended).
QString playbackStatus(bool hasPlayer, player::PlayerState state, bool hasError);

// The object path naming one presentation of an item (a new one for every play).
QDBusObjectPath trackID(const PlayableItem& item);

// xesam:title and mpris:trackid always; mpris:length (microseconds) for films and episodes
// once their length is known; mpris:artUrl when the item has a picture.
QVariantMap metadata(const PlayableItem& item, qint64 durationMs);

// A fraction of a length in milliseconds, in the microseconds the desktop counts in.
qint64 positionMicroseconds(double fraction, qint64 durationMs);

// The fraction of the length a position in microseconds stands for; none outside 0..length.
std::optional<double> fractionAt(qint64 microseconds, qint64 durationMs);

} // namespace kavo::desktop
