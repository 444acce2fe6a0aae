pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// "بث مباشر" with a white dot, on an accent capsule: a live channel has no scrub bar.
Rectangle {
    id: root

    implicitWidth: content.implicitWidth + 28
    implicitHeight: content.implicitHeight + 16
    radius: height / 2
    color: Theme.accent

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 7

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: Theme.white
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: "بث مباشر"
            textStyle: Theme.caption
            weight: Font.Bold
            color: Theme.white
        }
    }
}
