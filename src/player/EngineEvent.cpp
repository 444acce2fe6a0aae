/*
 * Turns libVLC media-player events into EngineEvent values for the controller. observedEventTypes
 * lists the sixteen event types to subscribe to, and translateEvent has a case for each of them.
 * State events become stateChanged with a PlayerState, and the others carry only their kind.
 */
#include "EngineEvent.h"

#include <vlc/vlc.h>

namespace kavo::player {
namespace {

PlayerState stateOf(libvlc_state_t state) {
    switch (state) {
    case libvlc_NothingSpecial:
        return PlayerState::idle;
    case libvlc_Opening:
        return PlayerState::opening;
    case libvlc_Buffering:
        return PlayerState::buffering;
    case libvlc_Playing:
        return PlayerState::playing;
    case libvlc_Paused:
        return PlayerState::paused;
    case libvlc_Stopped:
        return PlayerState::stopped;
    case libvlc_Ended:
        return PlayerState::ended;
    case libvlc_Error:
        return PlayerState::error;
    }
    // A value outside the listed states falls back to idle.
    return PlayerState::idle;
}

EngineEvent stateChange(PlayerState state) {
    return {EngineEvent::Kind::stateChanged, state};
}

} // namespace

const std::vector<int>& observedEventTypes() {
    // The list is built once, on first use, and kept for the program's life, so callers may hold
    // on to the reference.
    static const std::vector<int> types{
        libvlc_MediaPlayerOpening,
        libvlc_MediaPlayerBuffering,
        libvlc_MediaPlayerPlaying,
        libvlc_MediaPlayerPaused,
        libvlc_MediaPlayerStopped,
        libvlc_MediaPlayerEndReached,
        libvlc_MediaPlayerEncounteredError,
        libvlc_MediaPlayerTimeChanged,
        libvlc_MediaPlayerESAdded,
        libvlc_MediaPlayerESDeleted,
        libvlc_MediaPlayerESSelected,
        libvlc_MediaPlayerLengthChanged,
        libvlc_MediaPlayerSeekableChanged,
        libvlc_MediaPlayerAudioVolume,
        libvlc_MediaPlayerMuted,
        libvlc_MediaPlayerUnmuted,
    };
    return types;
}

std::optional<EngineEvent> translateEvent(const libvlc_event_t& event,
                                          libvlc_media_player_t* player) {
    switch (event.type) {
    case libvlc_MediaPlayerOpening:
        return stateChange(PlayerState::opening);
    case libvlc_MediaPlayerBuffering:
        // new_cache is a fill percentage. A value of 42.5 reports buffering, while 100 reads the
        // player's current state, so a full buffer during playback reports playing instead of
        // leaving buffering in place.
        if (event.u.media_player_buffering.new_cache < 100.0f)
            return stateChange(PlayerState::buffering);
        return stateChange(stateOf(libvlc_media_player_get_state(player)));
    case libvlc_MediaPlayerPlaying:
        return stateChange(PlayerState::playing);
    case libvlc_MediaPlayerPaused:
        return stateChange(PlayerState::paused);
    case libvlc_MediaPlayerStopped:
        return stateChange(PlayerState::stopped);
    case libvlc_MediaPlayerEndReached:
        return stateChange(PlayerState::ended);
    case libvlc_MediaPlayerEncounteredError:
        return stateChange(PlayerState::error);
    case libvlc_MediaPlayerTimeChanged:
        // Time, track, length, seekability and sound events carry no value here; only their kind
        // is passed on.
        return EngineEvent{EngineEvent::Kind::timeChanged};
    case libvlc_MediaPlayerESAdded:
    // Adding a track and removing one map to the same kind.
    case libvlc_MediaPlayerESDeleted:
        return EngineEvent{EngineEvent::Kind::tracksChanged};
    case libvlc_MediaPlayerESSelected:
        return EngineEvent{EngineEvent::Kind::selectionChanged};
    case libvlc_MediaPlayerLengthChanged:
        return EngineEvent{EngineEvent::Kind::lengthChanged};
    case libvlc_MediaPlayerSeekableChanged:
        return EngineEvent{EngineEvent::Kind::seekableChanged};
    case libvlc_MediaPlayerAudioVolume:
    // Volume changes and both mute transitions all map to soundChanged.
    case libvlc_MediaPlayerMuted:
    case libvlc_MediaPlayerUnmuted:
        return EngineEvent{EngineEvent::Kind::soundChanged};
    default:
        // Any type that is not in the observed list gives no event.
        return std::nullopt;
    }
}

} // namespace kavo::player
