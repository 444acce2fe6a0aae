pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// An update the operator requires: there is no way past this screen.
Rectangle {
    id: root

    property string message
    // Empty when the configuration gives no address that parses: then there is no button.
    property url link

    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: Math.max(0, root.width - 80)
        spacing: 22

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "arrow.down.circle.fill"
            size: 60
            gradient: Theme.accentGradient
            mirrored: root.LayoutMirroring.enabled
        }
        StyledText {
            width: parent.width
            text: "يتوفّر تحديث جديد"
            textStyle: Theme.title2
            weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
        }
        StyledText {
            width: parent.width
            text: root.message
            textStyle: Theme.subheadline
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        PrimaryButton {
            visible: String(root.link).length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: "تحديث الآن"
            symbol: "arrow.down.app.fill"
            onClicked: Qt.openUrlExternally(root.link)
        }
    }
}
