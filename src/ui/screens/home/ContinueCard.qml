pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A film or series the user stopped watching: its poster with how far they got along the
// bottom, and its title. Pressing it is the caller's to handle.
AbstractButton {
    id: root

    property string title
    property var imageURL
    property int kind: ContentKind.Movie
    property real fraction: 0
    property double contentID: 0

    readonly property real posterHeight: width * 3 / 2

    implicitWidth: 130
    implicitHeight: posterHeight + 8 + Math.ceil(titleMetrics.height)
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title

    FontMetrics {
        id: titleMetrics

        font.family: Theme.subheadline.family
        font.pixelSize: Theme.subheadline.pixelSize
        font.weight: Font.DemiBold
    }

    contentItem: Column {
        spacing: 8

        Item {
            width: root.width
            height: root.posterHeight

            RemoteImage {
                objectName: "poster"
                anchors.fill: parent
                url: root.imageURL
                contentMode: RemoteImage.Fill
                fallbackSystemImage: root.kind === ContentKind.Series ? "film.stack" : "film"
                radius: 16
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Theme.clear
                border.width: root.visualFocus ? 2 : 1
                border.color: root.visualFocus ? Theme.accent
                            : root.hovered ? Theme.withOpacity(Theme.accent, 0.55) : Theme.stroke
            }
            // How far the user got: a dark track and the accent gradient over it.
            Rectangle {
                objectName: "progressTrack"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                height: 5
                radius: 2.5
                color: Theme.black(0.45)

                GradientBox {
                    objectName: "progressFill"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: Math.max(root.fraction * parent.width, 6)
                    radius: 2.5
                    colors: Theme.accentGradient
                }
            }
        }
        StyledText {
            width: root.width
            height: Math.ceil(titleMetrics.height)
            text: root.title
            textStyle: Theme.subheadline
            weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    background: null

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
