pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI.Style

// What a live channel shows now and next, under the player's title: the programme on now
// with its times and a thin line of how far it has come, and the one after it. Nothing when
// the guide does not know the channel.
ColumnLayout {
    id: root

    // The channel's stream id; 0 for none.
    property double channelID: 0

    readonly property alias nowNext: nowNext

    visible: nowNext.hasNow || nowNext.hasNext
    spacing: 3

    NowNext {
        id: nowNext

        guide: ProgrammeGuide
        channelID: root.channelID
    }

    RowLayout {
        Layout.fillWidth: true
        visible: nowNext.hasNow
        spacing: 8

        StyledText {
            text: "الآن"
            textStyle: Theme.caption
            weight: Font.Bold
            color: Theme.accentLight
        }
        StyledText {
            objectName: "nowLine"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: nowNext.nowTitle
            textStyle: Theme.caption
            weight: Font.DemiBold
            color: Theme.white
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        StyledText {
            text: ProgrammeGuide.clockText(nowNext.nowStart) + " – " + ProgrammeGuide.clockText(nowNext.nowStop)
            textStyle: Theme.caption
            color: Theme.whiteAt(0.75)
        }
        Item {
            Layout.preferredWidth: 96
            Layout.preferredHeight: 3

            Rectangle {
                anchors.fill: parent
                radius: 1.5
                color: Theme.whiteAt(0.3)
            }
            Rectangle {
                objectName: "nowProgress"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: parent.width * nowNext.progress
                radius: 1.5
                color: Theme.accent
            }
        }
        Item { Layout.fillWidth: true }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: nowNext.hasNext
        spacing: 8

        StyledText {
            text: "التالي"
            textStyle: Theme.caption
            weight: Font.Bold
            color: Theme.whiteAt(0.75)
        }
        StyledText {
            objectName: "nextLine"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: nowNext.nextTitle
            textStyle: Theme.caption
            color: Theme.whiteAt(0.9)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        StyledText {
            text: ProgrammeGuide.clockText(nowNext.nextStart)
            textStyle: Theme.caption
            color: Theme.whiteAt(0.75)
        }
        Item { Layout.fillWidth: true }
    }
}
