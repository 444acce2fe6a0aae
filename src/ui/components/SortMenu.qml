pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The sort order of a list: a round button with the sort symbol that opens the five orders,
// the current one ticked. Choosing one writes `selection`; owners follow onSelectionChanged.
MenuButton {
    id: root

    property int selection: SortOption.Name

    function choose(option: int): void {
        root.selection = option
    }

    // One order of the menu, ticked while it is the selection.
    component SortRow: PopupMenuRow {
        id: row

        required property int option
        // The menu's button; an inline component sees no ids of the file around it.
        readonly property SortMenu sorter: row.owner?.parent as SortMenu

        checkable: true
        current: row.sorter?.selection === row.option
        onTriggered: row.sorter?.choose(row.option)
    }

    implicitWidth: 40
    implicitHeight: 40
    text: "ترتيب"
    menu: orders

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

    PopupMenu {
        id: orders

        // Under the button, its trailing edge lined up with the button's.
        x: root.LayoutMirroring.enabled ? 0 : root.width - width
        y: root.height + 6
        title: "ترتيب"
        rightToLeft: root.LayoutMirroring.enabled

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
}
