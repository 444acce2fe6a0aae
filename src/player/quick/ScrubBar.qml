pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// The position bar of films and episodes: a track, the part played in the accent gradient
// and a thumb, all from the leading edge (the right one in a right-to-left window, where the
// bar fills leftwards). Dragging starts at the press: begin(), then change(fraction) at every
// move, then end(fraction) at the release, the fraction measured from the leading edge and
// kept between 0 and 1.
Item {
    id: root

    // The fraction shown while nobody drags.
    property real position: 0
    property bool dragging: false
    property real dragValue: 0

    readonly property real fraction: dragging ? dragValue : position
    readonly property bool mirrored: LayoutMirroring.enabled

    signal begin()
    signal change(real fraction)
    signal end(real fraction)

    implicitHeight: 24

    // The fraction at `x` in the bar's own coordinates.
    function fractionAt(x: real): real {
        const fromLeading = mirrored ? width - x : x
        return width > 0 ? Math.min(1, Math.max(0, fromLeading / width)) : 0
    }

    Rectangle {
        id: track

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 5
        radius: height / 2
        color: Theme.whiteAt(0.25)
    }

    GradientBox {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width * root.fraction)
        height: 5
        radius: height / 2
        colors: Theme.accentGradient
        mirrored: root.mirrored
    }

    Surface {
        id: thumb

        readonly property real offset: Math.max(0, Math.min(root.width - 15, root.width * root.fraction - 7.5))

        anchors.left: parent.left
        anchors.leftMargin: offset
        anchors.verticalCenter: parent.verticalCenter
        width: 15
        height: 15
        capsule: true
        color: Theme.white
        shadowColor: Theme.black(0.33)
        shadowRadius: 3
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true

        function follow(x: real) {
            if (!root.dragging) {
                root.dragging = true
                root.begin()
            }
            root.dragValue = root.fractionAt(x)
            root.change(root.dragValue)
        }

        onPressed: (mouse) => follow(mouse.x)
        onPositionChanged: (mouse) => {
            if (pressed)
                follow(mouse.x)
        }
        onReleased: {
            if (!root.dragging)
                return
            root.end(root.dragValue)
            root.dragging = false
        }
        onCanceled: {
            if (!root.dragging)
                return
            root.end(root.dragValue)
            root.dragging = false
        }
    }

    Accessible.role: Accessible.Slider
    Accessible.name: "موضع التشغيل"
}
