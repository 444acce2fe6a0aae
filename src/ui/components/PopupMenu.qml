pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// A menu in the application's look: a raised card of rows (PopupMenuRow).
Menu {
    id: root

    // Right to left, as the page that opens it: a popup is no child of the window's items.
    property bool rightToLeft: false

    // The model places of the rows put in by insertRow, in the menu's order.
    property var rowPlaces: []

    // Puts a row made by an Instantiator in its model's place. A page made piece by piece may
    // finish the rows in any order, and the menu's own insertion by index then scrambles them.
    function insertRow(index: int, row: MenuItem): void {
        let at = 0
        while (at < root.rowPlaces.length && root.rowPlaces[at] < index)
            ++at
        root.rowPlaces.splice(at, 0, index)
        root.insertItem(at, row)
    }
    function removeRow(row: MenuItem): void {
        for (let at = 0; at < root.count; ++at) {
            if (root.itemAt(at) === row) {
                root.rowPlaces.splice(at, 1)
                break
            }
        }
        root.removeItem(row)
    }

    // Kept clear of the window's edges when it has to be moved inside the window.
    margins: 8
    topPadding: 6
    bottomPadding: 6

    // Read by screen readers when the menu opens. A popup is no item: its name goes on the
    // item that holds its content.
    Component.onCompleted: {
        const holder = root.contentItem?.parent
        if (holder)
            holder.Accessible.name = Qt.binding(() => root.title)
    }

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
}
