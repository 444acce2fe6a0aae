import QtQuick
import QtQuick.Controls.Basic

// The activity indicator, in the accent colour unless told otherwise.
BusyIndicator {
    id: root

    property color color: Theme.accent

    running: visible
    Accessible.name: "جارٍ التحميل"
    contentItem: Item {
        implicitWidth: 28
        implicitHeight: 28

        Repeater {
            model: 8

            Rectangle {
                required property int index

                x: parent.width / 2 - width / 2 + Math.sin(index / 8 * 2 * Math.PI) * parent.width * 0.36
                y: parent.height / 2 - height / 2 - Math.cos(index / 8 * 2 * Math.PI) * parent.height * 0.36
                width: parent.width * 0.16
                height: width
                radius: width / 2
                color: root.color
                opacity: 0.25 + 0.75 * index / 7
            }
        }

        RotationAnimator on rotation {
            running: root.running
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
