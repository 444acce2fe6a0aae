#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The decisions of the player controller, kept apart from libVLC so that tests can drive
// them without an engine.
namespace kavo::player {
Q_NAMESPACE

// The engine's player states, by name.
enum class PlayerState { idle, opening, buffering, playing, paused, stopped, ended, error };
Q_ENUM_NS(PlayerState)

// "opening", "buffering", "playing", …
QString stateName(PlayerState state);

// The three observed flags that follow the engine's state.
struct PlaybackFlags {
    bool isPlaying = false;
    bool isBuffering = true;
    bool hasError = false;

    friend bool operator==(const PlaybackFlags&, const PlaybackFlags&) = default;
};

// The flags after the engine reported `state`, while it reports itself playing or not.
// An error is never cleared once set.
PlaybackFlags afterStateChange(PlaybackFlags flags, PlayerState state, bool enginePlaying);

// The resume position: applied once, and only when it is resumable (model/ResumeRule.h).
class ResumeGate {
public:
    double pending() const { return m_pending; }
    void setPending(double fraction) { m_pending = fraction; }
    bool didApply() const { return m_didApply; }

    // Called each time the stream reports playing: the fraction to jump to the first time it
    // qualifies, nothing otherwise.
    std::optional<double> take();

private:
    double m_pending = 0;
    bool m_didApply = false;
};

// Whether `index` names one of `count` tracks.
constexpr bool isTrackIndex(int index, int count) {
    return index >= 0 && index < count;
}

} // namespace kavo::player
