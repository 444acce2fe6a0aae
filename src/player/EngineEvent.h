#pragma once

#include "PlaybackRules.h"

#include <optional>
#include <vector>

struct libvlc_event_t;
struct libvlc_media_player_t;

namespace kavo::player {

// One engine notification in the terms of the controller, captured on the engine's thread.
struct EngineEvent {
    enum class Kind {
        stateChanged,
        timeChanged,
        tracksChanged,
        // The chosen audio or subtitle track changed.
        selectionChanged,
        lengthChanged,
        seekableChanged,
        // Volume or mute changed.
        soundChanged,
    };

    Kind kind = Kind::stateChanged;
    PlayerState state = PlayerState::idle; // for stateChanged

    friend bool operator==(const EngineEvent&, const EngineEvent&) = default;
};

// The libVLC event types the controller listens to.
const std::vector<int>& observedEventTypes();

// Translates a libVLC event. libVLC 3 reports buffering as a fill level beside its states: a
// level below 100 % is the buffering state, and a full buffer returns to the state the player
// is in (read from `player`, which is safe from the event's thread).
std::optional<EngineEvent> translateEvent(const libvlc_event_t& event,
                                          libvlc_media_player_t* player);

} // namespace kavo::player
