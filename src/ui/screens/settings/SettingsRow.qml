pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI.Style

// One row of a settings section: a symbol, a label, an optional value and a trailing mark
// (a chevron for a link, a menu mark for a picker). Rows that do nothing are read-only.
AbstractButton {
    id: root

    property string systemImage
    property string label
    property string value
    property color tint: Theme.accent
    property color labelColor: Theme.textPrimary
    // The trailing mark: a chevron for a link, or a menu mark for a picker.
    property bool link: false
    property bool picker: false
    // The thin line under every row but the last.
    property bool separator: true

    implicitWidth: 390
    implicitHeight: 48
    padding: 0
    hoverEnabled: enabled
    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
    text: label

    contentItem: RowLayout {
        spacing: 12

        Item {
            Layout.preferredWidth: 4
        }
        Symbol {
            visible: root.systemImage.length > 0
            name: root.systemImage.length > 0 ? root.systemImage : "checkmark"
            size: 21
            color: root.tint
        }
        StyledText {
            Layout.fillWidth: true
            text: root.label
            textStyle: Theme.body
            color: root.labelColor
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        StyledText {
            visible: root.value.length > 0
            text: root.value
            textStyle: Theme.body
            color: root.picker ? root.tint : Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Symbol {
            visible: root.link || root.picker
            name: root.picker ? "chevron.down" : "chevron.left"
            size: 15
            color: root.picker ? root.tint : Theme.textSecondary
        }
        Item {
            Layout.preferredWidth: 4
        }
    }
    background: Rectangle {
        color: root.down ? Theme.withOpacity(Theme.textSecondary, 0.18)
             : root.hovered || root.visualFocus ? Theme.withOpacity(Theme.accent, 0.08) : Theme.clear

        Rectangle {
            visible: root.separator
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.stroke
        }
    }

    Accessible.role: enabled ? Accessible.Button : Accessible.StaticText
    Accessible.name: value.length > 0 ? label + " " + value : label
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
