pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// A group of the settings list: a header, its rows on one rounded card, and an optional
// footer. The rows are the section's children.
Column {
    id: root

    property string header
    property string footer
    default property alias rows: card.data

    spacing: 6

    StyledText {
        x: 32
        width: root.width - 64
        text: root.header
        textStyle: Theme.footnote
        color: Theme.textSecondary
    }
    Rectangle {
        x: 16
        width: root.width - 32
        height: card.implicitHeight
        radius: 12
        color: Theme.surface
        border.width: 1
        border.color: Theme.stroke
        clip: true

        Column {
            id: card

            width: parent.width
        }
    }
    StyledText {
        visible: root.footer.length > 0
        x: 32
        width: root.width - 64
        text: root.footer
        textStyle: Theme.footnote
        color: Theme.textSecondary
        wrapMode: Text.WordWrap
    }
}
