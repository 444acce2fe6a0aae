/*
 * Holds the controller's engine-free decisions: state names taken from Qt's meta enum, the flags
 * each engine state implies, and the resume gate that yields its position at most once.
 */
#include "PlaybackRules.h"

#include "model/ResumeRule.h"

#include <QMetaEnum>

namespace kavo::player {

QString stateName(PlayerState state) {
    return QString::fromLatin1(QMetaEnum::fromType<PlayerState>().valueToKey(int(state)));
}

PlaybackFlags afterStateChange(PlaybackFlags flags, PlayerState state, bool enginePlaying) {
    flags.isPlaying = enginePlaying;
    switch (state) {
    case PlayerState::opening:
    case PlayerState::buffering:
        // Buffering shows only while the engine is not already playing.
        flags.isBuffering = !flags.isPlaying;
        break;
    case PlayerState::error:
        flags.hasError = true;
        flags.isBuffering = false;
        break;
    case PlayerState::playing:
    case PlayerState::idle:
    case PlayerState::paused:
    case PlayerState::stopped:
    case PlayerState::ended:
        flags.isBuffering = false;
        break;
    }
    return flags;
}

std::optional<double> ResumeGate::take() {
    // A refusal leaves the gate open, so a later call may still yield the position.
    if (m_didApply || !isResumable(m_pending))
        return std::nullopt;
    m_didApply = true;
    return m_pending;
}

} // namespace kavo::player
