pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// A title over a group of content, with an optional line under it.
Column {
    id: root

    property string title
    property string subtitle

    spacing: 2

    StyledText {
        width: root.width
        text: root.title
        textStyle: Theme.title3
        weight: Font.Bold
        elide: Text.ElideRight
    }
    StyledText {
        visible: root.subtitle.length > 0
        width: root.width
        text: root.subtitle
        textStyle: Theme.caption
        color: Theme.textSecondary
        elide: Text.ElideRight
    }
}
