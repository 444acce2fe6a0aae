/*
 * Holds pure conversions, without state, from the player's state, item and duration into the
 * values the MPRIS interfaces publish. Durations arrive in milliseconds and MPRIS counts
 * microseconds, so positionMicroseconds and fractionAt scale by 1000 in opposite directions.
 */
#include "MprisValues.h"

#include <algorithm>
#include <cmath>

namespace kavo::desktop {

QString playbackStatus(bool hasPlayer, player::PlayerState state, bool hasError) {
    using player::PlayerState;
    if (!hasPlayer || hasError)
        return QStringLiteral("Stopped");
    switch (state) {
    case PlayerState::opening:
    case PlayerState::buffering:
    case PlayerState::playing:
        return QStringLiteral("Playing");
    case PlayerState::paused:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}

QDBusObjectPath trackID(const PlayableItem& item) {
    // Id128 writes the id as bare hex digits, because braces and dashes may not appear in an
    // object path.
    return QDBusObjectPath(QStringLiteral("/app/kavo/client/track/") + rawValue(item.kind) + u'_' +
                           item.id.toString(QUuid::Id128));
}

QVariantMap metadata(const PlayableItem& item, qint64 durationMs) {
    QVariantMap map{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackID(item))},
        {QStringLiteral("xesam:title"), item.title},
    };
    // Live items get no length, and neither does an item whose duration is still 0; 90000 ms is
    // published as 90000000 µs.
    if (!playsAsLive(item) && durationMs > 0)
        map.insert(QStringLiteral("mpris:length"), durationMs * 1000);
    if (!item.image.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), item.image.toString());
    return map;
}

qint64 positionMicroseconds(double fraction, qint64 durationMs) {
    if (durationMs <= 0 || !std::isfinite(fraction))
        return 0;
    // For example, 0.25 of 60000 ms gives 15000000 µs. A fraction outside 0..1 is clamped first,
    // and NaN or infinity gives 0.
    return std::llround(std::clamp(fraction, 0.0, 1.0) * double(durationMs) * 1000.0);
}

std::optional<double> fractionAt(qint64 microseconds, qint64 durationMs) {
    // A position exactly at the end is accepted: 60000000 µs of 60000 ms gives 1.0, while 60000001
    // gives none.
    if (durationMs <= 0 || microseconds < 0 || microseconds > durationMs * 1000)
        return std::nullopt;
    return double(microseconds) / (double(durationMs) * 1000.0);
}

} // namespace kavo::desktop
