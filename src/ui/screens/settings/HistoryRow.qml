pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A watched item: its picture, its title, its kind and, for an unfinished film or series,
// how far the user got. Pressing it is the caller's to handle.
AbstractButton {
    id: root

    property string title
    property var imageURL
    property string badge
    property real fraction: 0
    property int kind: ContentKind.Movie
    property double contentID: 0

    implicitWidth: 390
    implicitHeight: Math.max(62, implicitContentHeight) + topPadding + bottomPadding
    padding: 12
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title

    contentItem: RowLayout {
        spacing: 14

        RemoteImage {
            Layout.preferredWidth: 62
            Layout.preferredHeight: 62
            url: root.imageURL
            contentMode: RemoteImage.Fill
            fallbackSystemImage: "play.rectangle"
            radius: 12
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            StyledText {
                Layout.fillWidth: true
                text: root.title
                textStyle: Theme.subheadline
                weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                Layout.fillWidth: true
                text: root.badge
                textStyle: Theme.caption2
                weight: Font.DemiBold
                color: Theme.textSecondary
            }
            Rectangle {
                objectName: "progressBar"
                visible: ScreenRules.showsProgress(root.fraction)
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: Theme.withOpacity(Theme.textSecondary, 0.25)

                Rectangle {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: parent.width * Math.max(0, Math.min(root.fraction, 1))
                    radius: 2
                    color: Theme.accent
                }
            }
        }
        Item {
            Layout.preferredWidth: 4
        }
        Symbol {
            name: "chevron.left"
            size: 17
            color: Theme.textSecondary
        }
    }
    background: CardStyle {
        radius: 16
        hovered: root.hovered
        focused: root.visualFocus
    }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
