pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI.Style
import Kavo.Player

// The speed menu under the scrub bar: its label shows the current speed ("1×") on a light
// capsule and opens the six speeds, the current one marked.
AbstractButton {
    id: root

    required property PlayerViewState viewState
    // The speed playing now.
    property real rate: 1
    readonly property alias menu: menu

    signal chosen(real rate)
    signal pointerMoved(point position)

    focusPolicy: Qt.TabFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    text: viewState.speedText(rate)
    opacity: down ? 0.7 : 1
    onClicked: menu.opened ? menu.close() : menu.open()

    contentItem: Row {
        spacing: 5

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "speedometer"
            size: 14
            color: Theme.white
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: Theme.caption
            weight: Font.DemiBold
            color: Theme.white
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        radius: height / 2
        color: Theme.whiteAt(0.18)
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.white
    }

    PlayerMenu {
        id: menu

        objectName: "menu"
        rightToLeft: root.mirrored
        width: 150
        y: -height - 8
        x: (root.width - width) / 2
        rows: {
            const speeds = root.viewState.speeds
            const rows = []
            for (let i = 0; i < speeds.length; ++i)
                rows.push({
                    text: root.viewState.speedText(speeds[i]),
                    enabled: true,
                    marked: root.viewState.isSameSpeed(speeds[i], root.rate)
                })
            return rows
        }
        onTriggered: (index) => root.chosen(root.viewState.speeds[index])
        onPointerMoved: (position) => root.pointerMoved(position)
    }

    Accessible.role: Accessible.Button
    Accessible.name: "السرعة"
    Accessible.description: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
