pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Kavo.Core
import Kavo.UI.Style
import Kavo.Player

// The full-screen player for one playable item. It makes its own controller and plays at
// once; the play is counted when it comes up, and when it goes away by any path a film's or
// episode's position is saved, the controller stops and the window gets its state back. A
// close ("xmark", the error overlay's "إغلاق", Escape) emits dismissed() after that work:
// whoever presented the player then removes it. Lay it over the whole window.
Item {
    id: root

    required property playableItem item
    // Desktops have the floating picture-in-picture window.
    property bool pictureInPictureSupported: true

    // The channel can be changed for the next or previous of its list (whoever presented the
    // player knows the list, and answers zapRequested and goBackRequested with a new player).
    property bool canZap: false

    readonly property alias controller: playerController
    readonly property alias viewState: screenState
    readonly property alias sound: playerSound

    signal dismissed()
    signal zapRequested(int step)
    signal goBackRequested()
    // A live channel's guide button: whoever presented the player shows the channel's guide.
    signal guideRequested()

    focus: true
    Keys.onPressed: (event) => { event.accepted = playerActions.handleKey(event.key, event.modifiers) }

    VLCPlayerController {
        id: playerController

        volume: playerSound.volume
        muted: playerSound.muted
    }

    PlayerViewState {
        id: screenState

        item: root.item
        onStopRequested: playerController.stop()
    }

    PlayerSound {
        id: playerSound
    }

    PlayerWindowState {
        id: windowHold

        window: root.Window.window
    }

    PlayerActions {
        id: playerActions

        controller: playerController
        viewState: screenState
        sound: playerSound
        windowState: windowHold
        canZap: root.canZap
        onDismissed: root.dismissed()
        onZapRequested: (step) => root.zapRequested(step)
        onGoBackRequested: root.goBackRequested()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.black(1)
    }

    VLCVideoSurface {
        objectName: "video"
        anchors.fill: parent
        controller: playerController
        url: root.item.url
        resume: screenState.resumeFraction
    }

    // The video takes clicks: one shows or hides the controls, two switch full screen. A
    // single click waits out the double-click time so that a double click does not also
    // toggle the controls.
    MouseArea {
        objectName: "tapTarget"
        anchors.fill: parent
        cursorShape: screenState.showControls || screenState.locked ? Qt.ArrowCursor : Qt.BlankCursor
        onClicked: singleClick.restart()
        onDoubleClicked: {
            singleClick.stop()
            if (!screenState.locked)
                playerActions.toggleFullScreen()
        }

        Timer {
            id: singleClick

            interval: Application.styleHints.mouseDoubleClickInterval
            onTriggered: screenState.tap()
        }
    }

    HoverHandler {
        onPointChanged: screenState.pointerMoved(point.scenePosition)
    }

    Spinner {
        objectName: "bufferingSpinner"
        anchors.centerIn: parent
        visible: playerController.isBuffering && !playerController.hasError
        color: Theme.white
        // 1.4 times the usual size, drawn at that size rather than scaled up.
        width: Math.round(implicitWidth * 1.4)
        height: width
    }

    PlayerErrorOverlay {
        objectName: "errorOverlay"
        anchors.fill: parent
        visible: playerController.hasError
        onCloseClicked: playerActions.close()
    }

    PlayerControls {
        objectName: "controls"
        anchors.fill: parent
        actions: playerActions
        controller: playerController
        viewState: screenState
        sound: playerSound
        fullScreen: windowHold.fullScreen
        pictureInPictureSupported: root.pictureInPictureSupported
        title: root.item.title
        shown: screenState.showControls && !playerController.hasError
        onGuideRequested: root.guideRequested()
    }

    UnlockButton {
        id: unlockButton

        objectName: "unlockButton"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: Theme.margin
        visible: screenState.locked
        onClicked: playerActions.unlock()
        onVisibleChanged: {
            if (visible)
                forceActiveFocus()
            else
                root.forceActiveFocus()
        }
    }

    Component.onCompleted: {
        screenState.comeUp()
        forceActiveFocus()
    }
    // Removed without a close (the window closing, the presenter replacing it): the same
    // going-away work, without the signal.
    Component.onDestruction: {
        if (!screenState.hasLeft)
            playerActions.goAway()
    }
}
