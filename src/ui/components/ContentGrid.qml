pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI
import Kavo.UI.Style

// A vertically scrolling grid that builds only the cells in sight. The number of columns
// and the width of an item follow the grid's width on every layout (ViewRules.gridColumns);
// a delegate makes itself `itemWidth` wide and at most `itemHeight` high.
Item {
    id: root

    property alias model: grid.model
    property alias delegate: grid.delegate
    property int density: GridDensity.Posters
    property real gap: 14
    // The height of every cell's item: by default a poster card at `itemWidth`, or a channel
    // card (its 58-point logo inset 12 above and below).
    property real itemHeight: density === GridDensity.Rows
                              ? 82 : Math.ceil(itemWidth * 3 / 2) + 8 + Math.ceil(posterTitle.height)

    readonly property gridColumns columns: ViewRules.gridColumns(width, density, gap)
    readonly property real itemWidth: columns.cellWidth
    readonly property alias view: grid

    // The cell that holds `item`, or null when it is not in a cell.
    function cellOf(item: Item): Item {
        for (let at = item; at && at !== grid; at = at.parent) {
            if (at.parent === grid.contentItem)
                return at
        }
        return null
    }

    // The keyboard is in one of the cells.
    property bool keyboardInside: false

    function inSight(cell: Item): bool {
        return cell.y >= grid.contentY && cell.y + cell.height <= grid.contentY + grid.height
    }

    // The first cell in reading order that is wholly in sight.
    function firstCellInSight(): Item {
        const hit = Math.max(0, grid.indexAt(grid.contentX + grid.width / 2, grid.contentY + 1))
        const first = hit - hit % root.columns.count
        for (let index = first; index < Math.min(grid.count, first + 2 * root.columns.count); ++index) {
            const cell = grid.itemAtIndex(index)
            if (cell && root.inSight(cell))
                return cell
        }
        return null
    }

    function indexOf(cell: Item): int {
        return grid.indexAt(cell.x + cell.width / 2, cell.y + cell.height / 2)
    }

    // The keyboard in the grid, for its cells to call with the keys they are given. Cells stand
    // in the focus chain in the order they were made, not in their places: Tab and Shift+Tab go
    // through a cell's own controls and then out of the grid, and the arrows go from cell to
    // cell in reading order.
    function moveFocus(event: var): void {
        const focused = root.Window.activeFocusItem
        const cell = root.cellOf(focused)
        if (!cell)
            return
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            const forward = event.key === Qt.Key_Tab
            if (!FocusChain.within(focused.nextItemInFocusChain(forward), cell))
                event.accepted = FocusChain.leave(grid, focused, forward)
            return
        }
        const leading = root.LayoutMirroring.enabled ? Qt.Key_Right : Qt.Key_Left
        const trailing = root.LayoutMirroring.enabled ? Qt.Key_Left : Qt.Key_Right
        const steps = new Map([[leading, -1], [trailing, 1], [Qt.Key_Up, -root.columns.count],
                               [Qt.Key_Down, root.columns.count]])
        if (!steps.has(event.key))
            return
        event.accepted = true
        const next = root.indexOf(cell) + steps.get(event.key)
        if (next < 0 || next >= grid.count)
            return
        grid.positionViewAtIndex(next, GridView.Contain)
        grid.itemAtIndex(next)?.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitWidth: 390
    implicitHeight: 600
    // Cells scrolled past either end, still made for a while, would cover and take the clicks
    // of whatever sits above or below the grid.
    clip: true

    // The one line of a poster card's title.
    FontMetrics {
        id: posterTitle

        font.family: Theme.subheadline.family
        font.pixelSize: Theme.subheadline.pixelSize
        font.weight: Font.DemiBold
    }

    // A cell that takes the keyboard is brought into sight.
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged(): void {
            const cell = root.cellOf(root.Window.activeFocusItem)
            const entering = cell !== null && !root.keyboardInside
            root.keyboardInside = cell !== null
            if (!cell)
                return
            // Coming from outside, the keyboard lands on a cell in sight rather than on
            // whichever cell the chain holds, which may be far off.
            // Later: the focus is still being given, and would come back to this cell.
            if (entering && !root.inSight(cell)) {
                Qt.callLater(() => {
                    const shown = root.firstCellInSight()
                    if (shown && root.Window.activeFocusItem === cell)
                        shown.forceActiveFocus(Qt.TabFocusReason)
                })
                return
            }
            grid.positionViewAtIndex(root.indexOf(cell), GridView.Contain)
        }
    }

    GridView {
        id: grid

        // Each cell is an item and the gap after it; the last column's gap hangs over the
        // trailing inset, so that the items span the inset width exactly either way round.
        x: 16
        width: Math.max(0, root.width - 32) + root.gap
        height: root.height
        cellWidth: width / root.columns.count
        cellHeight: root.itemHeight + root.gap
        topMargin: 14
        bottomMargin: Math.max(0, 28 - root.gap)
        boundsBehavior: Flickable.StopAtBounds
        focus: true

        // Scrolling puts the typing away.
        onMovementStarted: forceActiveFocus()

        ScrollBar.vertical: ScrollBar {
            id: scrollBar

            parent: root
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            policy: ScrollBar.AsNeeded
            Accessible.name: "شريط التمرير"
            contentItem: Rectangle {
                implicitWidth: 6
                radius: 3
                color: Theme.withOpacity(Theme.textSecondary, 0.6)
                opacity: scrollBar.active ? 1 : 0

                Behavior on opacity {
                    NumberAnimation { duration: Theme.quick }
                }
            }
        }
    }
}
