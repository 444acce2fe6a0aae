#pragma once

#include "player/PlayerKeys.h"
#include "player/PlayerSound.h"
#include "player/PlayerTrack.h"
#include "player/PlayerViewState.h"
#include "player/VLCPlayerController.h"

#include <QtQml/qqml.h>

// The core's types as QML sees them; the core itself links no QML.
namespace kavo::player::qml {

struct VLCPlayerControllerForeign {
    Q_GADGET
    QML_FOREIGN(kavo::player::VLCPlayerController)
    QML_NAMED_ELEMENT(VLCPlayerController)
};

struct PlayerTrackForeign {
    Q_GADGET
    QML_FOREIGN(kavo::player::PlayerTrack)
    QML_VALUE_TYPE(playerTrack)
};

struct PlayerViewStateForeign {
    Q_GADGET
    QML_FOREIGN(kavo::player::PlayerViewState)
    QML_NAMED_ELEMENT(PlayerViewState)
};

struct PlayerSoundForeign {
    Q_GADGET
    QML_FOREIGN(kavo::player::PlayerSound)
    QML_NAMED_ELEMENT(PlayerSound)
};

// The keys' commands under the name QML looks them up by (PlayerKeys.TogglePlayPause), with
// the core's values. Mirrored rather than registered as foreign, which Qt 6.4 cannot do for
// a namespace.
namespace PlayerKeysEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(PlayerKeys)
using Core = kavo::player::PlayerKeys::Command;
enum Command {
    None = int(Core::None),
    TogglePlayPause = int(Core::TogglePlayPause),
    SkipBackward = int(Core::SkipBackward),
    SkipForward = int(Core::SkipForward),
    VolumeUp = int(Core::VolumeUp),
    VolumeDown = int(Core::VolumeDown),
    ToggleMute = int(Core::ToggleMute),
    ToggleFullScreen = int(Core::ToggleFullScreen),
    LeaveFullScreen = int(Core::LeaveFullScreen),
    Close = int(Core::Close),
    NextChannel = int(Core::NextChannel),
    PreviousChannel = int(Core::PreviousChannel),
    ChannelBefore = int(Core::ChannelBefore),
};
Q_ENUM_NS(Command)
} // namespace PlayerKeysEnum

} // namespace kavo::player::qml
