pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI.Style

// While the catalogue loads: the logo, what Kavo offers, and how far loading has come.
Rectangle {
    id: root

    property real progress: 0
    property string message

    color: Theme.surface

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        anchors.bottomMargin: 60
        spacing: 28

        Item {
            Layout.fillHeight: true
        }
        Column {
            Layout.alignment: Qt.AlignHCenter
            spacing: 14

            KavoLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 128
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "بث مباشر • أفلام • مسلسلات"
                textStyle: Theme.subheadline
                weight: Font.Medium
                color: Theme.textSecondary
            }
        }
        Item {
            Layout.fillHeight: true
        }
        Column {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            spacing: 12

            ProgressBar {
                id: bar

                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(240, parent.width)
                from: 0
                to: 1
                value: root.progress
                Accessible.name: root.message

                background: Rectangle {
                    implicitHeight: 4
                    radius: 2
                    color: Theme.stroke
                }
                contentItem: Item {
                    implicitHeight: 4

                    // Filling from the leading edge: the right one, right to left.
                    Rectangle {
                        x: bar.mirrored ? parent.width - width : 0
                        width: bar.position * parent.width
                        height: parent.height
                        radius: 2
                        color: Theme.accent
                    }
                }
            }
            StyledText {
                id: messageText

                width: parent.width
                text: root.message
                textStyle: Theme.footnote
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter

                Behavior on text {
                    SequentialAnimation {
                        NumberAnimation {
                            target: messageText
                            property: "opacity"
                            to: 0
                            duration: 120
                        }
                        PropertyAction {}
                        NumberAnimation {
                            target: messageText
                            property: "opacity"
                            to: 1
                            duration: 120
                        }
                    }
                }
            }
        }
    }
}
