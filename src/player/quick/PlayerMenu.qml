pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style

// A menu of the player: a column of rows in the theme's colours on a rounded surface. Each
// row is { text, enabled, marked }; choosing one closes the menu and reports its index.
// Moving the pointer over the menu counts as moving it over the player, so the controls do
// not fade under an open menu. Up and Down move between the rows.
Popup {
    id: root

    property var rows: []
    // Right to left, as the button that opens it: the menu lives in the window's overlay, out
    // of reach of the mirroring around its button.
    property bool rightToLeft: false
    readonly property int count: rowRepeater.count

    signal triggered(int index)
    signal pointerMoved(point position)

    function itemAt(index: int): Item {
        return rowRepeater.itemAt(index)
    }

    function focusRow(index: int) {
        const row = itemAt(Math.max(0, Math.min(count - 1, index)))
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

    // A set width: the menu is placed from its width, which must not follow placement.
    width: 220
    padding: 6
    // Kept off the window's edges.
    margins: 8
    focus: true
    // A press on the opening button is left to the button, which opens and closes the menu.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    onOpened: focusRow(0)

    background: Surface {
        radius: Theme.radiusMedium
        color: Theme.surface
        borderColor: Theme.stroke
        borderWidth: 1
        shadowColor: Theme.black(0.35)
        shadowRadius: 12
        shadowOffsetY: 4

        HoverHandler {
            onPointChanged: root.pointerMoved(point.scenePosition)
        }
    }

    // The popup's only child: it sizes the popup, and unlike a contentItem it may hold ids.
    Column {
        width: root.availableWidth
        LayoutMirroring.enabled: root.rightToLeft
        LayoutMirroring.childrenInherit: true

        Repeater {
            id: rowRepeater

            model: root.rows

            PlayerMenuItem {
                required property var modelData
                required property int index

                width: root.availableWidth
                text: modelData.text
                enabled: modelData.enabled
                marked: modelData.marked
                onClicked: {
                    root.close()
                    root.triggered(index)
                }
                Keys.onUpPressed: root.focusRow(index - 1)
                Keys.onDownPressed: root.focusRow(index + 1)
            }
        }
    }
}
