pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// Loading failed: what went wrong and a button to try again.
Item {
    id: root

    property string message

    signal retry

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, root.width - 64)
        spacing: 18

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "wifi.exclamationmark"
            size: 54
            gradient: Theme.accentGradient
            mirrored: root.LayoutMirroring.enabled
        }
        StyledText {
            width: parent.width
            text: "تعذّر الاتصال"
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
            anchors.horizontalCenter: parent.horizontalCenter
            text: "إعادة المحاولة"
            onClicked: root.retry()
        }
    }
}
