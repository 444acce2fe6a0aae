pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// The part of a detail screen under the artwork: a column at most 700 wide, centred on wider
// screens, inset 16 at the sides and 28 at the bottom.
Item {
    id: root

    default property alias content: column.data

    implicitWidth: 390
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column

        width: Math.min(700, Math.max(0, root.width - 32))
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
    }
}
