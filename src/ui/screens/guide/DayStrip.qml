pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI

// The days a channel's guide covers, in a row that scrolls sideways; the day shown is kept in
// the middle. Choosing one emits chosen(index).
ListView {
    id: root

    // GuideDays.days: maps with title, subtitle and isToday.
    property var days: []
    property int shownIndex: -1

    signal chosen(int index)

    // The chips' height and 8 above and below them.
    implicitHeight: chipHeight.implicitHeight + 16
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 16
    rightMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.days
    currentIndex: root.shownIndex
    highlightFollowsCurrentItem: false
    // The day shown comes into sight, without animation.
    highlightMoveDuration: 0
    onCurrentIndexChanged: root.reveal()
    onCountChanged: root.reveal()
    onWidthChanged: root.reveal()

    function reveal(): void {
        root.forceLayout()
        if (root.currentIndex >= 0 && root.currentIndex < root.count)
            root.positionViewAtIndex(root.currentIndex, ListView.Center)
    }

    // A chip as tall as they all are, for the strip's height before any is made.
    DayChip {
        id: chipHeight

        visible: false
        title: "اليوم"
        subtitle: "1"
    }

    delegate: DayChip {
        required property var modelData
        required property int index

        objectName: "day" + index
        y: 8
        title: modelData.title
        subtitle: modelData.subtitle
        selected: index === root.shownIndex
        onClicked: root.chosen(index)
    }
}
