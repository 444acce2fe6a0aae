#pragma once

#include <QObject>

// What a key does in the player screen, as desktop players have it: Space plays or pauses,
// the left and right arrows skip 10 seconds back and forward (not on live channels), up and
// down change the volume, M mutes, F and F11 switch full screen, Escape leaves full screen or
// else closes the player. On a live channel Page Down and Page Up go to the next and previous
// channel of the list it was played from, and Backspace back to the channel watched before.
// While the screen is locked no key does anything; the unlock button
// takes its own keys.
namespace kavo::player::PlayerKeys {
Q_NAMESPACE

// Capitalised as QML's mirror of them (PlayerQmlTypes.h) must be.
enum class Command {
    None,
    TogglePlayPause,
    SkipBackward,
    SkipForward,
    VolumeUp,
    VolumeDown,
    ToggleMute,
    ToggleFullScreen,
    LeaveFullScreen,
    Close,
    NextChannel,
    PreviousChannel,
    ChannelBefore,
};
Q_ENUM_NS(Command)

// Keys held with Control, Alt or Meta are left to the rest of the application.
Command commandFor(int key, Qt::KeyboardModifiers modifiers, bool locked, bool live,
                   bool fullScreen);

} // namespace kavo::player::PlayerKeys
