pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// The panel could not be reached: what is shown was saved earlier.
Item {
    id: root

    implicitWidth: capsule.width
    implicitHeight: capsule.height + 4

    Surface {
        id: capsule

        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        width: label.implicitWidth + 28
        height: label.implicitHeight + 14
        capsule: true
        gradient: Theme.accentGradient
        shadowColor: Theme.withOpacity(Theme.accent, 0.3)
        shadowRadius: 8
        shadowOffsetY: 4

        Row {
            id: label

            anchors.centerIn: parent
            spacing: 5

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "wifi.slash"
                size: 13
                color: Theme.white
            }
            StyledText {
                text: "وضع غير متصل — يتم عرض بيانات محفوظة"
                textStyle: Theme.caption2
                weight: Font.DemiBold
                color: Theme.white
            }
        }
    }
}
