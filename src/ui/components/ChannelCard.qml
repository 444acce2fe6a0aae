pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// A live channel as a full-width card: its logo, its name with an archive mark when it has
// one, and a play symbol at the trailing end. Pressing the card is the caller's to handle.
AbstractButton {
    id: root

    // The channel: anything with its `name`, `icon` (text or undefined) and `hasArchive`,
    // such as a delegate's `model`.
    property var channel

    readonly property string name: channel && channel.name ? channel.name : ""
    readonly property bool hasArchive: !!channel && channel.hasArchive === true

    implicitWidth: 340
    implicitHeight: 58 + topPadding + bottomPadding
    padding: 12
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: name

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
            spacing: 4

            StyledText {
                Layout.fillWidth: true
                text: root.name
                textStyle: Theme.subheadline
                weight: Font.DemiBold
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

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
