pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// One chip of the category strip: white on the accent gradient when selected, plain text on
// a bordered surface capsule otherwise.
AbstractButton {
    id: root

    property bool selected: false

    leftPadding: 16
    rightPadding: 16
    topPadding: 9
    bottomPadding: 9
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    // Not toggled by a press (not checkable): the strip decides. Screen readers read it.
    checked: selected

    contentItem: StyledText {
        text: root.text
        textStyle: Theme.subheadline
        weight: Font.DemiBold
        color: root.selected ? Theme.white : Theme.textPrimary
        maximumLineCount: 1
        Accessible.ignored: true

        Behavior on color {
            ColorAnimation { duration: Theme.quick; easing.type: Easing.InOutQuad }
        }
    }
    background: Item {
        Surface {
            anchors.fill: parent
            capsule: true
            color: Theme.surface
            borderColor: root.visualFocus ? Theme.accent
                       : root.hovered ? Theme.withOpacity(Theme.accent, 0.55) : Theme.stroke
            borderWidth: root.visualFocus ? 2 : 1
        }
        Surface {
            anchors.fill: parent
            capsule: true
            gradient: Theme.accentGradient
            borderColor: root.visualFocus ? Theme.white : Theme.clear
            borderWidth: root.visualFocus ? 2 : 0
            opacity: root.selected ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: Theme.quick; easing.type: Easing.InOutQuad }
            }
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
