pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Player

// Everything the player screen's buttons, menus and keys do, in one place: each calls the
// controller (or the sound, or the window) and then starts the auto-hide again.
QtObject {
    id: actions

    required property VLCPlayerController controller
    required property PlayerViewState viewState
    required property PlayerSound sound
    required property PlayerWindowState windowState
    // A live channel played from a list with other channels in it.
    property bool canZap: false

    // The screen has gone away and the cover is to be closed.
    signal dismissed()
    // Another channel is wanted: the next (1) or previous (-1) of the list, or the one
    // watched before.
    signal zapRequested(int step)
    signal goBackRequested()

    function skipBackward() {
        controller.skipBackward(10)
        viewState.acted()
    }
    function skipForward() {
        controller.skipForward(10)
        viewState.acted()
    }
    function togglePlayPause() {
        controller.togglePlayPause()
        viewState.acted()
    }
    function chooseSpeed(rate: real) {
        controller.setPlaybackRate(rate)
        viewState.acted()
    }
    function chooseAudioTrack(id: int) {
        controller.selectAudioTrack(id)
        viewState.acted()
    }
    function chooseSubtitleTrack(id: int) {
        controller.selectSubtitleTrack(id)
        viewState.acted()
    }
    function toggleAspectFill() {
        controller.toggleAspectFill()
        viewState.acted()
    }
    function togglePictureInPicture() {
        controller.togglePictureInPicture()
        viewState.acted()
    }
    function toggleLock() {
        viewState.toggleLock()
    }
    function unlock() {
        viewState.unlock()
    }

    function zap(step: int) {
        viewState.acted()
        if (canZap)
            zapRequested(step)
    }
    function goBack() {
        goBackRequested()
    }

    function beginScrub() {
        controller.beginScrub()
    }
    function scrub(fraction: real) {
        controller.scrub(fraction)
    }
    function endScrub(fraction: real) {
        controller.endScrub(fraction)
        viewState.acted()
    }

    function setVolume(volume: int) {
        sound.volume = volume
        viewState.acted()
    }
    function raiseVolume() {
        sound.raiseVolume()
        viewState.acted()
    }
    function lowerVolume() {
        sound.lowerVolume()
        viewState.acted()
    }
    function toggleMute() {
        sound.toggleMute()
        viewState.acted()
    }
    function toggleFullScreen() {
        windowState.toggleFullScreen()
        viewState.acted()
    }
    function leaveFullScreen() {
        windowState.leaveFullScreen()
        viewState.acted()
    }

    // "xmark" and the error overlay's "إغلاق": stop, then close.
    function close() {
        controller.stop()
        dismiss()
    }
    // Closing by any path: what going away does, then the cover closes.
    function dismiss() {
        if (viewState.hasLeft)
            return
        goAway()
        dismissed()
    }
    // Saves a film's or episode's position, stops, cancels the hide (all in the view state),
    // and gives the window back as it was.
    function goAway() {
        viewState.leave(controller.position)
        windowState.giveBack()
    }

    // A key pressed on the player; true when it did something.
    function handleKey(key: int, modifiers: int): bool {
        switch (viewState.commandForKey(key, modifiers, windowState.fullScreen)) {
        case PlayerKeys.TogglePlayPause:
            togglePlayPause()
            return true
        case PlayerKeys.SkipBackward:
            skipBackward()
            return true
        case PlayerKeys.SkipForward:
            skipForward()
            return true
        case PlayerKeys.VolumeUp:
            raiseVolume()
            return true
        case PlayerKeys.VolumeDown:
            lowerVolume()
            return true
        case PlayerKeys.ToggleMute:
            toggleMute()
            return true
        case PlayerKeys.ToggleFullScreen:
            toggleFullScreen()
            return true
        case PlayerKeys.LeaveFullScreen:
            leaveFullScreen()
            return true
        case PlayerKeys.Close:
            dismiss()
            return true
        case PlayerKeys.NextChannel:
            zap(1)
            return true
        case PlayerKeys.PreviousChannel:
            zap(-1)
            return true
        case PlayerKeys.ChannelBefore:
            goBack()
            return true
        default:
            return false
        }
    }
}
