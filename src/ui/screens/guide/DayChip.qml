pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// One day of the guide's strip: its name over its date, white on the accent gradient when
// it is the day shown, on a bordered surface capsule otherwise.
AbstractButton {
    id: root

    property string title
    property string subtitle
    property bool selected: false

    leftPadding: 16
    rightPadding: 16
    topPadding: 6
    bottomPadding: 6
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title + "، " + subtitle

    contentItem: Column {
        spacing: 0

        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            textStyle: Theme.subheadline
            weight: Font.DemiBold
            color: root.selected ? Theme.white : Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.subtitle
            textStyle: Theme.caption2
            color: root.selected ? Theme.whiteAt(0.85) : Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
    background: Surface {
        radius: 14
        color: root.selected ? Theme.accent : Theme.surface
        gradient: root.selected ? Theme.accentGradient : []
        borderColor: root.visualFocus ? (root.selected ? Theme.white : Theme.accent)
                   : root.hovered ? Theme.withOpacity(Theme.accent, 0.55)
                   : root.selected ? Theme.clear : Theme.stroke
        borderWidth: root.visualFocus ? 2 : 1
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
