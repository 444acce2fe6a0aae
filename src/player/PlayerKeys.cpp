/*
 * Maps one key press to a player command: it first refuses everything while locked or while
 * Control, Alt or Meta is held, then picks by key, with the live flag turning the skip arrows off
 * and the channel keys on.
 */
#include "PlayerKeys.h"

namespace kavo::player::PlayerKeys {

Command commandFor(int key, Qt::KeyboardModifiers modifiers, bool locked, bool live,
                   bool fullScreen) {
    constexpr Qt::KeyboardModifiers shortcutModifiers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift alone does not block a command, since it is not among the checked modifiers.
    if (locked || (modifiers & shortcutModifiers))
        return Command::None;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaTogglePlayPause:
        return Command::TogglePlayPause;
    case Qt::Key_Left:
        return live ? Command::None : Command::SkipBackward;
    case Qt::Key_Right:
        return live ? Command::None : Command::SkipForward;
    case Qt::Key_Up:
        return Command::VolumeUp;
    case Qt::Key_Down:
        return Command::VolumeDown;
    case Qt::Key_M:
        return Command::ToggleMute;
    case Qt::Key_F:
    case Qt::Key_F11:
        return Command::ToggleFullScreen;
    case Qt::Key_PageDown:
    case Qt::Key_ChannelDown:
    case Qt::Key_MediaNext:
        // Outside live playback the channel keys, media next and previous included, do nothing.
        return live ? Command::NextChannel : Command::None;
    case Qt::Key_PageUp:
    case Qt::Key_ChannelUp:
    case Qt::Key_MediaPrevious:
        return live ? Command::PreviousChannel : Command::None;
    case Qt::Key_Backspace:
        return live ? Command::ChannelBefore : Command::None;
    case Qt::Key_Escape:
        return fullScreen ? Command::LeaveFullScreen : Command::Close;
    default:
        return Command::None;
    }
}

} // namespace kavo::player::PlayerKeys
