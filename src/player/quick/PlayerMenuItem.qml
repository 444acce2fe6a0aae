pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI.Style

// One row of a player menu: its text and, on the current choice, a check mark.
AbstractButton {
    id: root

    property bool marked: false

    implicitHeight: 38
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.TabFocus
    hoverEnabled: true

    contentItem: RowLayout {
        spacing: 10

        StyledText {
            Layout.fillWidth: true
            text: root.text
            textStyle: Theme.body
            color: root.enabled ? Theme.textPrimary : Theme.textSecondary
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Symbol {
            visible: root.marked
            name: "checkmark"
            size: 17
            color: Theme.accent
        }
    }
    background: Rectangle {
        radius: Theme.radiusSmall
        color: root.enabled && (root.hovered || root.activeFocus || root.down)
               ? Theme.withOpacity(Theme.accent, 0.15) : Theme.clear
    }

    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: marked
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
