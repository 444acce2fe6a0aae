import QtQuick
import Kavo.UI.Style
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The main action of a screen: white headline text on an accent capsule that gives a little
// when pressed. `fullWidth` stretches it across a layout.
Button {
    id: root

    property bool fullWidth: false
    // A symbol before the text, or none.
    property string symbol: ""

    Layout.fillWidth: fullWidth
    topPadding: 14
    bottomPadding: 14
    leftPadding: 22
    rightPadding: 22
    scale: down ? 0.97 : 1
    focusPolicy: Qt.StrongFocus

    Behavior on scale {
        SpringAnimation {
            spring: 4.5
            damping: 0.3
            epsilon: 0.002
        }
    }

    contentItem: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Symbol {
            visible: root.symbol.length > 0
            name: root.symbol
            size: 19
            color: Theme.white
        }
        StyledText {
            text: root.text
            textStyle: Theme.headline
            color: Theme.white
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
        }
    }

    background: Surface {
        capsule: true
        gradient: Theme.accentGradient
        shadowColor: Theme.withOpacity(Theme.accent, 0.35)
        shadowRadius: 14
        shadowOffsetY: 8
        borderColor: root.visualFocus ? Theme.white : Theme.clear
        borderWidth: root.visualFocus ? 2 : 0
    }

    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
