pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style
import Kavo.Player

// The foot of the controls. Films and episodes: the scrub bar with the elapsed time, the
// speed menu and the remaining time under it. Live channels: the live badge.
Item {
    id: root

    required property PlayerActions actions
    required property VLCPlayerController controller
    required property PlayerViewState viewState

    implicitHeight: root.viewState.isLive ? badgeRow.implicitHeight : timeline.implicitHeight

    ColumnLayout {
        id: timeline

        anchors.fill: parent
        visible: !root.viewState.isLive
        spacing: 6

        ScrubBar {
            objectName: "scrubBar"
            Layout.fillWidth: true
            position: root.controller.position
            onBegin: root.actions.beginScrub()
            onChange: (fraction) => root.actions.scrub(fraction)
            onEnd: (fraction) => root.actions.endScrub(fraction)
        }

        RowLayout {
            Layout.fillWidth: true

            StyledText {
                objectName: "elapsedText"
                text: root.controller.elapsedText
                textStyle: Theme.caption
                color: Theme.white
            }
            Item { Layout.fillWidth: true }
            SpeedMenu {
                objectName: "speedMenu"
                viewState: root.viewState
                rate: root.controller.rate
                onChosen: (rate) => root.actions.chooseSpeed(rate)
                onPointerMoved: (position) => root.viewState.pointerMoved(position)
            }
            Item { Layout.fillWidth: true }
            StyledText {
                objectName: "remainingText"
                text: root.controller.remainingText
                textStyle: Theme.caption
                color: Theme.white
            }
        }
    }

    RowLayout {
        id: badgeRow

        anchors.fill: parent
        visible: root.viewState.isLive

        LiveBadge {
            objectName: "liveBadge"
        }
        Item { Layout.fillWidth: true }
    }
}
