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

    implicitWidth: 390
    implicitHeight: 600

    // The one line of a poster card's title.
    FontMetrics {
        id: posterTitle

        font.family: Theme.subheadline.family
        font.pixelSize: Theme.subheadline.pixelSize
        font.weight: Font.DemiBold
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
