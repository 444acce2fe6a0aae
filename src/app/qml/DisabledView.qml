pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// The operator has paused the application: its message and nothing else.
Rectangle {
    id: root

    property string message

    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: Math.max(0, root.width - 80)
        spacing: 22

        KavoLogo {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 52
        }
        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "moon.zzz.fill"
            size: 48
            gradient: Theme.accentGradient
            mirrored: root.LayoutMirroring.enabled
        }
        StyledText {
            width: parent.width
            text: root.message
            textStyle: Theme.headline
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
