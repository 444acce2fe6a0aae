pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI
import Kavo.UI.Style

// A star and the rating with one decimal on a dark capsule; nothing at all for no rating,
// zero or less.
Item {
    id: root

    // A number, or undefined for none.
    property var rating

    readonly property string text: ViewRules.ratingText(rating)

    visible: text.length > 0
    implicitWidth: visible ? row.implicitWidth + 14 : 0
    implicitHeight: visible ? row.implicitHeight + 6 : 0

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: Theme.black(0.55)
        antialiasing: true
    }
    Row {
        id: row

        anchors.centerIn: parent
        spacing: 3

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "star.fill"
            size: 13
            color: Theme.white
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: Theme.caption2
            weight: Font.Bold
            color: Theme.white
        }
    }
}
