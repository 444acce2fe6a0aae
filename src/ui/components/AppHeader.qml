pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style

// The top of a tab: the logo, the title with an optional subtitle, a trailing control, and
// the search field under them; on `surface` with a line along the bottom. Owners bind
// `search` and follow onSearchChanged.
Rectangle {
    id: root

    property string title
    property string subtitle
    property alias search: searchField.text
    property alias searchPrompt: searchField.prompt
    // The control at the trailing end of the top row, such as a SortMenu or an AppBarButton.
    property alias trailing: trailingSlot.data

    readonly property alias searchField: searchField

    implicitWidth: 390
    implicitHeight: column.implicitHeight + 6 + 12
    color: Theme.surface

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 6
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 12

            KavoLogo {
                size: 34
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                StyledText {
                    Layout.fillWidth: true
                    text: root.title
                    textStyle: Theme.headline
                    weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                StyledText {
                    Layout.fillWidth: true
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textStyle: Theme.caption
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            // The least room before the trailing control.
            Item {
                Layout.preferredWidth: 8
            }
            Item {
                id: trailingSlot

                Layout.alignment: Qt.AlignVCenter
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
        SearchField {
            id: searchField

            Layout.fillWidth: true
        }
    }
    // The line along the bottom edge.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.stroke
    }
}
