pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI.Style

// A newer version is out: its message, a link to it when there is one, and a close button.
Item {
    id: root

    property string message
    property url link

    signal close

    implicitHeight: capsule.implicitHeight + 8

    Surface {
        id: capsule

        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        implicitHeight: row.implicitHeight + 20
        capsule: true
        gradient: Theme.accentGradient
        shadowColor: Theme.withOpacity(Theme.accent, 0.3)
        shadowRadius: 8
        shadowOffsetY: 4

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 12

            Symbol {
                name: "sparkles"
                size: 17
                color: Theme.white
            }
            StyledText {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: root.message
                textStyle: Theme.caption
                weight: Font.DemiBold
                color: Theme.white
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item {
                Layout.preferredWidth: 6
            }
            AbstractButton {
                id: updateLink

                visible: String(root.link).length > 0
                text: "تحديث"
                focusPolicy: Qt.StrongFocus
                padding: 0
                contentItem: StyledText {
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 6
                    bottomPadding: 6
                    text: updateLink.text
                    textStyle: Theme.caption
                    weight: Font.Bold
                    color: Theme.accent
                    Accessible.ignored: true
                }
                background: Rectangle {
                    radius: height / 2
                    color: Theme.white
                    opacity: updateLink.down ? 0.8 : 1
                }
                onClicked: Qt.openUrlExternally(root.link)
                Accessible.role: Accessible.Link
                Accessible.name: text
                Accessible.onPressAction: clicked()
            }
            AbstractButton {
                id: closeButton

                implicitWidth: 24
                implicitHeight: 24
                text: "إغلاق"
                focusPolicy: Qt.StrongFocus
                contentItem: Item {
                    Symbol {
                        anchors.centerIn: parent
                        name: "xmark"
                        size: 13
                        color: Theme.white
                    }
                }
                onClicked: root.close()
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
            }
        }
    }
}
