pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// Nothing to show: a large faint symbol over a short text, centred in the space it is given.
Item {
    id: root

    property string icon
    property string title

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 80

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, root.width - 80)
        spacing: 12

        Symbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.icon
            size: 44
            color: Theme.withOpacity(Theme.accentLight, 0.6)
        }
        StyledText {
            width: parent.width
            text: root.title
            textStyle: Theme.headline
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
