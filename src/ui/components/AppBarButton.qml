pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// A round icon button of a header; `label` names it for screen readers.
AbstractButton {
    id: root

    property string systemImage
    property string label

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    text: label

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: root.systemImage
            size: 19
            color: Theme.accent
        }
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.background
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.accent : Theme.stroke
        opacity: root.down ? 0.7 : 1
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
