pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A live channel as a full-width card: its logo, its name, under it the programme on now
// with a thin line of how far it has come (when the guide knows the channel) and an archive
// mark when it keeps one, and a play symbol at the trailing end. Pressing the card is the
// caller's to handle; a right click or the menu key asks for the channel's menu.
AbstractButton {
    id: root

    // The channel: anything with its `id`, `name`, `icon` (text or undefined) and
    // `hasArchive`, such as a delegate's `model`.
    property var channel

    readonly property string name: channel && channel.name ? channel.name : ""
    readonly property bool hasArchive: !!channel && channel.hasArchive === true
    readonly property alias nowNext: nowNext

    // Where the menu opens, in the card: at the pointer, or at the centre from the keyboard.
    signal menuRequested(point position)

    implicitWidth: 340
    implicitHeight: 58 + topPadding + bottomPadding
    padding: 12
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: name

    // What is on the channel, read from the guide's window in memory as the card shows.
    NowNext {
        id: nowNext

        guide: ProgrammeGuide
        channelID: root.channel && root.channel.id ? root.channel.id : 0
    }

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 58
            Layout.preferredHeight: 58
            radius: 12
            color: Theme.background

            RemoteImage {
                objectName: "logo"
                anchors.fill: parent
                anchors.margins: 6
                url: root.channel ? root.channel.icon : undefined
                contentMode: RemoteImage.Fit
                fallbackSystemImage: "tv"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            // The name, the programme on now and its line share the logo's height: the lines
            // are given a little less than the font's full height, which the glyphs leave
            // empty.
            StyledText {
                Layout.fillWidth: true
                Layout.preferredHeight: nowNext.hasNow ? 30 : implicitHeight
                text: root.name
                textStyle: Theme.subheadline
                weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: nowNext.hasNow ? 22 : implicitHeight
                Layout.topMargin: nowNext.hasNow ? 0 : 4
                visible: nowNext.hasNow || root.hasArchive
                spacing: 8

                StyledText {
                    objectName: "nowTitle"
                    Layout.fillWidth: true
                    visible: nowNext.hasNow
                    text: nowNext.nowTitle
                    textStyle: Theme.caption
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Row {
                    objectName: "archiveLabel"
                    visible: root.hasArchive
                    spacing: 4

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "clock.arrow.circlepath"
                        size: 13
                        color: Theme.textSecondary
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "أرشيف"
                        textStyle: Theme.caption2
                        color: Theme.textSecondary
                    }
                }
            }
            ProgressLine {
                objectName: "nowProgress"
                Layout.fillWidth: true
                Layout.topMargin: 3
                visible: nowNext.hasNow
                progress: nowNext.progress
            }
        }
        // The least room between the name and the play symbol.
        Item {
            Layout.preferredWidth: 4
        }
        Symbol {
            name: "play.circle.fill"
            size: 28
            color: Theme.accent
        }
    }
    background: CardStyle {
        radius: 16
        hovered: root.hovered
        focused: root.visualFocus
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => root.menuRequested(eventPoint.position)
    }

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: nowNext.hasNow ? "يُعرض الآن: " + nowNext.nowTitle : ""
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onMenuPressed: root.menuRequested(Qt.point(width / 2, height / 2))
    // In a grid, Tab and the arrows follow the grid's cells rather than the focus chain.
    Keys.onPressed: event => (root.GridView.view?.parent as ContentGrid)?.moveFocus(event)
}
