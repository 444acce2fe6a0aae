pragma ComponentBehavior: Bound
import QtQuick
import Kavo.Player

// The floating picture-in-picture window: the video, a progress line and the window's own
// buttons, which act through `controls` (the window control object).
Rectangle {
    id: root

    required property FloatingPiPWindow controls

    color: "black"

    component WindowButton: Rectangle {
        id: button

        required property string label
        signal clicked()

        width: 44
        height: 28
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.55)

        Text {
            anchors.centerIn: parent
            text: button.label
            color: "white"
            font.bold: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    VideoFrameView {
        objectName: "video"
        anchors.fill: parent
    }

    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        height: 3
        width: parent.width * root.controls.progress
        color: "white"
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        spacing: 10

        WindowButton {
            label: "-10"
            onClicked: root.controls.skip(-10)
        }
        WindowButton {
            label: root.controls.playing ? "❚❚" : "▶"
            onClicked: root.controls.togglePlayPause()
        }
        WindowButton {
            label: "+10"
            onClicked: root.controls.skip(10)
        }
    }

    WindowButton {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 28
        label: "✕"
        onClicked: root.controls.close()
    }
}
