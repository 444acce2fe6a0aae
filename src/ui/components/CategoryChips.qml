pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// The strip of category chips: "الكل" first, then one chip per category in order. Choosing a
// chip writes `selection`; owners follow onSelectionChanged. The strip starts at the "الكل"
// chip when first shown and whenever the number of categories changes.
Item {
    id: root

    // A list of categories with the roles `id` and `name`.
    property var categories
    // The selected category id; undefined (or null) for all.
    property var selection

    readonly property bool allSelected: selection === undefined || selection === null
    readonly property alias view: strip
    readonly property alias allChip: allChip
    readonly property alias chips: chips

    function choose(categoryID: var): void {
        root.selection = categoryID
    }

    // Puts the leading chip at the leading edge (the right end, right to left), and keeps it
    // there while the chips are laid out, until the strip is scrolled.
    function showStart(): void {
        strip.pinnedToStart = true
        strip.contentX = root.LayoutMirroring.enabled ? Math.max(0, strip.contentWidth - strip.width) : 0
    }

    implicitWidth: 390
    implicitHeight: row.implicitHeight + 16

    Flickable {
        id: strip

        anchors.fill: parent
        contentWidth: row.width + 32
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        property bool pinnedToStart: false

        onMovementStarted: pinnedToStart = false
        onContentWidthChanged: if (pinnedToStart) root.showStart()
        onWidthChanged: if (pinnedToStart) root.showStart()

        // A mouse wheel turned up or down scrolls the strip along, down towards its end.
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                if (event.angleDelta.y === 0)
                    return
                const towardsEnd = -event.angleDelta.y / 120 * 60
                const reach = Math.max(0, strip.contentWidth - strip.width)
                const moved = strip.contentX + (root.LayoutMirroring.enabled ? -towardsEnd : towardsEnd)
                strip.pinnedToStart = false
                strip.contentX = Math.min(reach, Math.max(0, moved))
            }
        }

        Row {
            id: row

            x: 16
            y: 8
            spacing: 10

            CategoryChip {
                id: allChip

                text: "الكل"
                selected: root.allSelected
                onClicked: root.choose(undefined)
            }
            Repeater {
                id: chips

                model: root.categories

                CategoryChip {
                    required property var model

                    text: model.name
                    selected: !root.allSelected && root.selection === model.id
                    onClicked: root.choose(model.id)
                }
            }
        }
    }

    // On the next turn of the event loop, once the chips are made.
    Timer {
        id: startLater

        interval: 0
        onTriggered: root.showStart()
    }
    Connections {
        target: chips

        function onCountChanged(): void {
            startLater.restart()
        }
    }
    Component.onCompleted: startLater.restart()
}
