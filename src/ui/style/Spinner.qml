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

    SpinnerDial {
        anchors.fill: parent
        color: root.color
        running: root.running
    }
}
