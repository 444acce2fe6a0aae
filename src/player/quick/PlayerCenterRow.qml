pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Player

// The middle of the controls: back 10 seconds, play or pause, forward 10 seconds; a live
// channel has play or pause alone.
Row {
    id: root

    required property PlayerActions actions
    required property bool isPlaying
    required property bool isLive

    spacing: 46

    PlayerButton {
        objectName: "skipBackwardButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.isLive
        symbol: "gobackward.10"
        symbolSize: 30
        diameter: 60
        fillOpacity: 0.35
        label: "رجوع 10 ثوانٍ"
        onClicked: root.actions.skipBackward()
    }

    PlayerButton {
        objectName: "playPauseButton"
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.isPlaying ? "pause.fill" : "play.fill"
        symbolSize: 52
        diameter: 82
        fillOpacity: 0.35
        label: root.isPlaying ? "إيقاف مؤقت" : "تشغيل"
        onClicked: root.actions.togglePlayPause()
    }

    PlayerButton {
        objectName: "skipForwardButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.isLive
        symbol: "goforward.10"
        symbolSize: 30
        diameter: 60
        fillOpacity: 0.35
        label: "تقديم 10 ثوانٍ"
        onClicked: root.actions.skipForward()
    }
}
