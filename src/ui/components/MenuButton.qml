pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic

// A button that opens its menu and closes it when pressed again. Opened from the keyboard, the
// button shows its focus ring again once the menu has given the keyboard back, as a popup
// shows no ring of its own.
AbstractButton {
    id: root

    // The menu it opens, declared inside the button.
    property Menu menu

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    onClicked: {
        if (!root.menu)
            return
        if (root.menu.opened) {
            root.menu.close()
            return
        }
        opening.fromKeyboard = root.visualFocus
        root.menu.open()
    }

    QtObject {
        id: opening

        property bool fromKeyboard: false
    }

    // Once the popup has given the keyboard back; let go first, as the way the keyboard came
    // is kept only when it changes.
    Timer {
        id: ringAgain

        interval: 0
        onTriggered: {
            root.focus = false
            root.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    Connections {
        target: root.menu

        function onClosed(): void {
            if (opening.fromKeyboard)
                ringAgain.restart()
        }
    }

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
