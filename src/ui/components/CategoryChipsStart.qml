pragma ComponentBehavior: Bound

import QtQuick

// The start of the category strip, its list's header: the leading inset, the "الكل" chip and
// the gap after it.
Item {
    id: root

    // Known as the header is made, so that "الكل" shows its state at once rather than fading
    // into it.
    readonly property CategoryChips strip: ListView.view ? ListView.view.parent as CategoryChips : null
    readonly property alias chip: allChip

    width: 16 + allChip.implicitWidth + (strip ? strip.view.spacing : 0)
    height: allChip.implicitHeight

    CategoryChip {
        id: allChip

        // The inset on the leading side, the gap on the other.
        x: root.LayoutMirroring.enabled && root.strip ? root.strip.view.spacing : 16
        text: "الكل"
        selected: root.strip ? root.strip.allSelected : false
        onClicked: root.strip?.choose(undefined)
        Keys.onPressed: event => root.strip?.moveFocus(-1, event)
        onActiveFocusChanged: {
            if (activeFocus)
                root.strip?.showStart()
        }
    }
}
