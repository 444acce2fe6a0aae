pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style
import Kavo.Player

// The foot of the controls. Films and episodes: the scrub bar with the elapsed time, the
// speed menu and the remaining time under it. Live channels: the live badge, and beside it the
// previous and next channel of the list the channel was played from.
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

        spacing: 10

        LiveBadge {
            objectName: "liveBadge"
        }
        PlayerButton {
            objectName: "previousChannelButton"
            visible: root.actions.canZap
            symbol: "chevron.up"
            symbolSize: 20
            label: "القناة السابقة"
            onClicked: root.actions.zap(-1)
        }
        PlayerButton {
            objectName: "nextChannelButton"
            visible: root.actions.canZap
            symbol: "chevron.down"
            symbolSize: 20
            label: "القناة التالية"
            onClicked: root.actions.zap(1)
        }
        Item { Layout.fillWidth: true }
    }
}
