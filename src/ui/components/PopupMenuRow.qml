pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// One row of a PopupMenu: a symbol when it has one, its text, and a tick while it is checked.
// The row under the pointer or the keyboard is tinted; the keyboard's also has a ring.
MenuItem {
    id: item

    // A symbol name, or empty for none.
    property string symbol
    // A checkable row is ticked while it is the owner's current choice; a click leaves that to
    // the owner rather than toggling the tick itself.
    property bool current: false
    readonly property PopupMenu owner: item.menu as PopupMenu

    checked: current
    onToggled: checked = Qt.binding(() => item.current)
    leftPadding: 14
    rightPadding: 14
    implicitHeight: 40
    LayoutMirroring.enabled: item.owner?.rightToLeft ?? false
    LayoutMirroring.childrenInherit: true

    contentItem: Row {
        spacing: 10

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: item.symbol !== ""
            name: item.symbol
            size: 19
            color: Theme.accent
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            width: item.availableWidth - (item.symbol !== "" ? 29 : 0) - (item.checkable ? 29 : 0)
            text: item.text
            textStyle: Theme.body
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: item.checked
            name: "checkmark"
            size: 19
            color: Theme.accent
        }
    }
    indicator: null
    background: Rectangle {
        color: item.highlighted ? Theme.withOpacity(Theme.accent, 0.12) : Theme.clear
        radius: 8
        border.width: item.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    Accessible.name: text
    Accessible.onPressAction: item.triggered()
}
