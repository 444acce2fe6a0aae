pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style
import Kavo.Player

// The controls laid over the video, top to bottom on a dark gradient: the top bar, the
// centre row and the bottom area. They fade in and out with the view state.
Item {
    id: root

    required property PlayerActions actions
    required property VLCPlayerController controller
    required property PlayerViewState viewState
    required property PlayerSound sound
    required property bool fullScreen
    required property bool pictureInPictureSupported
    required property string title
    // Whether the controls are wanted on screen now.
    required property bool shown

    // A live channel's guide button.
    signal guideRequested()

    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: root.viewState.fadeDuration
            easing.type: Easing.InOutQuad
        }
    }

    GradientBox {
        anchors.fill: parent
        vertical: true
        colors: [Theme.black(0.55), Theme.black(0), Theme.black(0.65)]
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PlayerTopBar {
            objectName: "topBar"
            Layout.fillWidth: true
            // A layout in a layout fills the height unless told; the flexible space is the
            // fillers' alone.
            Layout.fillHeight: false
            Layout.topMargin: 12
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            availableWidth: root.width - 2 * Theme.margin
            actions: root.actions
            controller: root.controller
            viewState: root.viewState
            sound: root.sound
            fullScreen: root.fullScreen
            pictureInPictureSupported: root.pictureInPictureSupported
            title: root.title
            onGuideRequested: root.guideRequested()
        }

        Item { Layout.fillHeight: true }

        PlayerCenterRow {
            objectName: "centerRow"
            Layout.alignment: Qt.AlignHCenter
            actions: root.actions
            isPlaying: root.controller.isPlaying
            isLive: root.viewState.isLive
        }

        Item { Layout.fillHeight: true }

        PlayerBottomArea {
            objectName: "bottomArea"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            Layout.bottomMargin: 16
            actions: root.actions
            controller: root.controller
            viewState: root.viewState
        }
    }
}
