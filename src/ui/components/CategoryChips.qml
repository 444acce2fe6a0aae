pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI

// The strip of category chips: "الكل" first, then one chip per category in order. Choosing a
// chip writes `selection`; owners follow onSelectionChanged. The strip starts at the "الكل"
// chip when first shown and whenever the number of categories changes. Panels have hundreds
// of categories: only the chips in sight are made.
Item {
    id: root

    // A list of categories with the roles `id` and `name`.
    property var categories
    // The selected category id; undefined (or null) for all.
    property var selection

    readonly property bool allSelected: selection === undefined || selection === null
    // The list of the categories' chips (itemAtIndex); those out of sight are not made.
    readonly property alias view: strip
    readonly property CategoryChip allChip: strip.headerItem ? (strip.headerItem as CategoryChipsStart).chip : null

    function choose(categoryID: var): void {
        root.selection = categoryID
    }

    // Puts the leading chip at the leading edge (the right end, right to left).
    function showStart(): void {
        strip.positionViewAtBeginning()
    }

    // The chip at `index` (-1 for "الكل"), brought into sight and given the keyboard.
    function focusChip(index: int): void {
        if (index < 0) {
            strip.positionViewAtBeginning()
            root.allChip.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        strip.positionViewAtIndex(index, ListView.Contain)
        strip.itemAtIndex(index).forceActiveFocus(Qt.TabFocusReason)
    }

    // Scrolls the strip to `x`, kept between its two ends.
    function scrollTo(x: real): void {
        const first = strip.originX - strip.leftMargin
        const last = Math.max(first, strip.originX + strip.contentWidth + strip.rightMargin - strip.width)
        strip.contentX = Math.max(first, Math.min(last, x))
    }

    // Scrolls the strip just enough to show `chip` with the strip's inset beside it, as the
    // first and last chips have at the ends.
    function bringIntoSight(chip: Item): void {
        const inset = 16
        if (chip.x - inset < strip.contentX)
            root.scrollTo(chip.x - inset)
        else if (chip.x + chip.width + inset > strip.contentX + strip.width)
            root.scrollTo(chip.x + chip.width + inset - strip.width)
    }

    // Tab and the arrows go along the strip in order; Tab leaves it after the last chip,
    // Shift+Tab before "الكل". `index` is the chip's, -1 for "الكل".
    function moveFocus(index: int, event: var): void {
        const leading = root.LayoutMirroring.enabled ? Qt.Key_Right : Qt.Key_Left
        const trailing = root.LayoutMirroring.enabled ? Qt.Key_Left : Qt.Key_Right
        let next = index
        if (event.key === Qt.Key_Tab || event.key === trailing)
            next = index + 1
        else if (event.key === Qt.Key_Backtab || event.key === leading)
            next = index - 1
        const arrow = event.key === leading || event.key === trailing
        if (next === index) {
            event.accepted = false
            return
        }
        if (next < -1 || next >= strip.count) {
            // At either end arrows stop, and Tab goes on to the controls around the strip.
            event.accepted = arrow || FocusChain.leave(root, index < 0 ? root.allChip : strip.itemAtIndex(index),
                                                       event.key === Qt.Key_Tab)
            return
        }
        event.accepted = true
        root.focusChip(next)
    }

    implicitWidth: 390
    implicitHeight: (root.allChip ? root.allChip.implicitHeight : 0) + 16

    ListView {
        id: strip

        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        orientation: ListView.Horizontal
        spacing: 10
        // The trailing inset; the leading one is the header's.
        leftMargin: root.LayoutMirroring.enabled ? 16 : 0
        rightMargin: root.LayoutMirroring.enabled ? 0 : 16
        boundsBehavior: Flickable.StopAtBounds
        // Chips at whole pixels keep their text sharp.
        pixelAligned: true
        clip: true
        model: root.categories

        onCountChanged: root.showStart()

        // A mouse wheel turned up or down scrolls the strip along, down towards its end.
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                if (event.angleDelta.y === 0)
                    return
                const towardsEnd = -event.angleDelta.y / 120 * 60
                root.scrollTo(strip.contentX + (root.LayoutMirroring.enabled ? -towardsEnd : towardsEnd))
            }
        }

        // From a file of its own: Qt 6.4 makes no header of a component inline in a bound
        // file ("Cannot instantiate bound component outside its creation context"). Parented,
        // so that the collector keeps it: the list's reference alone does not, and a strip
        // made a piece at a time crashed on a collected header.
        header: Qt.createComponent("CategoryChipsStart.qml", Component.PreferSynchronous, strip)

        delegate: CategoryChip {
            required property var model
            required property int index

            text: model.name
            selected: !root.allSelected && root.selection === model.id
            onClicked: root.choose(model.id)
            Keys.onPressed: event => root.moveFocus(index, event)
            // However it came, the keyboard's chip is in sight.
            onActiveFocusChanged: {
                if (activeFocus)
                    root.bringIntoSight(this)
            }
        }
    }
}
