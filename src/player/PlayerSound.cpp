/*
 * Loads the stored volume and mute once at construction and writes each change back to the
 * preferences as it happens, emitting a change signal only when a value really changes.
 */
#include "PlayerSound.h"

#include "model/Preferences.h"

#include <algorithm>

namespace kavo::player {

PlayerSound::PlayerSound(QObject* parent)
    : QObject(parent) {
    const auto preferences = openPreferences();
    bool isNumber = false;
    const int stored = preferences->value(QLatin1String(volumeKey)).toInt(&isNumber);
    if (isNumber)
        m_volume = std::clamp(stored, 0, 100);
    m_muted = preferences->value(QLatin1String(mutedKey), false).toBool();
}

void PlayerSound::setVolume(int volume) {
    volume = std::clamp(volume, 0, 100);
    if (volume != m_volume) {
        m_volume = volume;
        openPreferences()->setValue(QLatin1String(volumeKey), volume);
        emit volumeChanged();
    }
    // Runs even when the level is unchanged, so a repeated step up at 100 still unmutes.
    setMuted(false);
}

void PlayerSound::setMuted(bool muted) {
    if (muted == m_muted)
        return;
    m_muted = muted;
    openPreferences()->setValue(QLatin1String(mutedKey), muted);
    emit mutedChanged();
}

void PlayerSound::changeVolumeBy(int delta) {
    setVolume(m_volume + delta);
}

void PlayerSound::toggleMute() {
    setMuted(!m_muted);
}

} // namespace kavo::player
