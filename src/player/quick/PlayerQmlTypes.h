#pragma once

#include "player/PlayerTrack.h"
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

} // namespace kavo::player::qml
