pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// One of the player's buttons: a white symbol centred in a circle of translucent black.
// `label` names it for screen readers. It takes the keyboard focus only by Tab, so that a
// click leaves the player's own keys (Space, arrows) with the player.
AbstractButton {
    id: root

    property string symbol
    property real symbolSize: 15
    property real diameter: 38
    property real fillOpacity: 0.45
    property string label

    implicitWidth: diameter
    implicitHeight: diameter
    focusPolicy: Qt.TabFocus
    text: label
    opacity: enabled ? (down ? 0.7 : 1) : 0.4

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: root.symbol
            size: root.symbolSize
            color: Theme.white
        }
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.black(root.fillOpacity)
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.white
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
