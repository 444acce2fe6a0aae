pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The sort order of a list: a round button with the sort symbol that opens the five orders,
// the current one ticked. Choosing one writes `selection`; owners follow onSelectionChanged.
AbstractButton {
    id: root

    property int selection: SortOption.Name

    readonly property alias menu: menu
    // The menu was opened from the keyboard: its button shows its focus ring again after.
    property bool openedFromKeyboard: false

    function choose(option: int): void {
        root.selection = option
    }

    // One order of the menu: its symbol, its name, and a tick while it is the selection.
    component SortRow: MenuItem {
        id: item

        required property int option
        required property string symbol
        // The menu's button.
        readonly property SortMenu owner: item.menu ? item.menu.parent as SortMenu : null

        checkable: true
        checked: owner !== null && owner.selection === option
        leftPadding: 14
        rightPadding: 14
        implicitHeight: 40
        // A popup is no child of the window's items: it takes their direction here.
        LayoutMirroring.enabled: owner !== null && owner.LayoutMirroring.enabled
        LayoutMirroring.childrenInherit: true

        contentItem: Row {
            spacing: 10

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: item.symbol
                size: 19
                color: Theme.accent
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: item.availableWidth - 58
                text: item.text
                textStyle: Theme.body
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
        }

        onTriggered: owner?.choose(option)

        Accessible.name: text
        Accessible.onPressAction: item.triggered()
    }

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: "ترتيب"

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: "arrow.up.arrow.down"
            size: 19
            color: Theme.accent
        }
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.background
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus || root.hovered ? Theme.accent : Theme.stroke
        opacity: root.down ? 0.7 : 1
    }

    onClicked: {
        if (menu.opened) {
            menu.close()
            return
        }
        root.openedFromKeyboard = root.visualFocus
        menu.open()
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

    Menu {
        id: menu

        // The keyboard comes back from a popup, which shows no focus ring by itself.
        onClosed: {
            if (root.openedFromKeyboard)
                ringAgain.restart()
        }

        // Under the button, its trailing edge lined up with the button's.
        x: root.LayoutMirroring.enabled ? 0 : root.width - width
        y: root.height + 6
        title: "ترتيب"
        topPadding: 6
        bottomPadding: 6

        background: Surface {
            implicitWidth: 220
            radius: 14
            color: Theme.surface
            borderColor: Theme.stroke
            borderWidth: 1
            shadowColor: Theme.black(0.18)
            shadowRadius: 16
            shadowOffsetY: 8
        }

        // Written out one by one: rows added by an Instantiator came out of order in the
        // running application.
        SortRow {
            option: SortOption.Name
            text: "الاسم"
            symbol: "textformat.abc"
        }
        SortRow {
            option: SortOption.Category
            text: "التصنيف"
            symbol: "square.grid.2x2"
        }
        SortRow {
            option: SortOption.Newest
            text: "الأحدث"
            symbol: "clock.badge.checkmark"
        }
        SortRow {
            option: SortOption.MostWatched
            text: "الأكثر مشاهدة"
            symbol: "flame"
        }
        SortRow {
            option: SortOption.Favorites
            text: "المفضلة"
            symbol: "heart"
        }
    }

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "ترتيب"
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
