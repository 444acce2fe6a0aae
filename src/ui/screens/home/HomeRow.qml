pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI

// A titled horizontal row of cards; the cards are the row's `delegate` over its `model`.
Column {
    id: root

    property string title
    property alias model: list.model
    property alias delegate: list.delegate
    // The height of the tallest card.
    property real rowHeight: 100
    readonly property alias view: list

    spacing: 12

    SectionHeader {
        x: 16
        width: root.width - 32
        title: root.title
    }
    ListView {
        id: list

        width: root.width
        height: root.rowHeight
        orientation: ListView.Horizontal
        spacing: 14
        leftMargin: 16
        rightMargin: 16
        boundsBehavior: Flickable.StopAtBounds
        // Rows are short (featured lists, 15 resumable items): build them whole.
        cacheBuffer: 100000
    }
}
