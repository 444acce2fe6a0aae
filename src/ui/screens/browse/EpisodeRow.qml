pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// An episode as a card: a play tile, its title (or its number when it has none) and its whole
// minutes. Pressing it is the caller's to handle.
AbstractButton {
    id: root

    property string episodeTitle
    property double episodeNumber: 0
    // Seconds, or undefined for none.
    property var durationSeconds

    readonly property string shownTitle: BrowseRules.episodeTitle(episodeTitle, episodeNumber)
    readonly property string durationText: BrowseRules.episodeDurationText(durationSeconds)

    implicitWidth: 340
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 12
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: shownTitle

    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 10
            color: Theme.withOpacity(Theme.accentLight, 0.12)

            Symbol {
                anchors.centerIn: parent
                name: "play.fill"
                size: 19
                color: Theme.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            StyledText {
                Layout.fillWidth: true
                text: root.shownTitle
                textStyle: Theme.subheadline
                weight: Font.DemiBold
                // Whole: what tells episodes apart is often at the end.
                wrapMode: Text.WordWrap
            }
            StyledText {
                objectName: "duration"
                Layout.fillWidth: true
                visible: root.durationText.length > 0
                text: root.durationText
                textStyle: Theme.caption
                color: Theme.textSecondary
            }
        }
        Symbol {
            name: "chevron.left"
            size: 15
            color: Theme.textSecondary
        }
    }
    background: CardStyle {
        radius: 14
        hovered: root.hovered
        focused: root.visualFocus
    }

    Accessible.role: Accessible.Button
    Accessible.name: shownTitle
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
