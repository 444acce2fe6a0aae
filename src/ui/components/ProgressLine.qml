pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// A thin line of how far something has come, filled from the leading edge in the accent
// colour over a `stroke` track.
Item {
    id: root

    // From 0 to 1.
    property real progress: 0

    implicitWidth: 120
    implicitHeight: 3

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.stroke
    }
    Rectangle {
        objectName: "fill"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width * Math.max(0, Math.min(1, root.progress))
        radius: height / 2
        color: Theme.accent
    }
}
