pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// A tab whose screen is still to come: its title.
Rectangle {
    id: root

    property string title

    color: Theme.background

    StyledText {
        anchors.centerIn: parent
        text: root.title
        textStyle: Theme.title2
        weight: Font.Bold
    }
}
