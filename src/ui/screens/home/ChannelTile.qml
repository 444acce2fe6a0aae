pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI
import Kavo.UI.Style

// A live channel in a home row: its logo on a card and its name under it. Pressing it is the
// caller's to handle.
AbstractButton {
    id: root

    property string name
    property var logo

    implicitWidth: 100
    implicitHeight: 100 + 8 + Math.ceil(nameMetrics.height)
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: name

    FontMetrics {
        id: nameMetrics

        font: Theme.caption
    }

    contentItem: Column {
        spacing: 8

        CardStyle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            radius: 16
            hovered: root.hovered
            focused: root.visualFocus

            RemoteImage {
                objectName: "logo"
                anchors.centerIn: parent
                width: 84
                height: 84
                url: root.logo
                contentMode: RemoteImage.Fit
                fallbackSystemImage: "tv"
            }
        }
        StyledText {
            width: 100
            text: root.name
            textStyle: Theme.caption
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    background: null

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
