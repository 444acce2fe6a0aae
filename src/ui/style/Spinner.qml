pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// The activity indicator: dots turning round, in the accent colour unless told otherwise.
Item {
    id: root

    property color color: Theme.accent
    readonly property bool running: visible

    implicitWidth: 28
    implicitHeight: 28

    Accessible.role: Accessible.Animation
    Accessible.name: "جارٍ التحميل"

    Item {
        id: dial

        anchors.fill: parent

        Repeater {
            model: 8

            Rectangle {
                required property int index

                x: dial.width / 2 - width / 2 + Math.sin(index / 8 * 2 * Math.PI) * dial.width * 0.36
                y: dial.height / 2 - height / 2 - Math.cos(index / 8 * 2 * Math.PI) * dial.height * 0.36
                width: dial.width * 0.16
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
