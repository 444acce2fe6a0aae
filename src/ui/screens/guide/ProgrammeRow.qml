pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// One programme of a channel's day: its times, its title and description, and what it offers.
// The one on now is marked, with how far it has come, and plays the channel live; a past one
// the channel's archive keeps plays from the archive; the rest only inform. Pressing a
// playable row emits clicked(); the page decides the rest.
AbstractButton {
    id: root

    property string title
    property string description
    property date start
    property date stop
    property bool isNow: false
    property bool isPast: false
    property bool hasArchive: false
    property real progress: 0

    readonly property bool playable: isNow || hasArchive
    readonly property string startText: ProgrammeGuide.clockText(start)
    readonly property string stopText: ProgrammeGuide.clockText(stop)
    // What the row offers, for the badge and screen readers.
    readonly property string offer: isNow ? "يُعرض الآن" : hasArchive ? "متاح من الأرشيف" : ""

    implicitWidth: 340
    implicitHeight: Math.max(56, implicitContentHeight) + topPadding + bottomPadding
    padding: 12
    leftPadding: 14
    rightPadding: 14
    enabled: playable
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title

    // "الآن" in white on an accent capsule.
    component NowBadge: Rectangle {
        implicitWidth: label.implicitWidth + 20
        implicitHeight: label.implicitHeight + 8
        radius: height / 2
        color: Theme.accent

        StyledText {
            id: label

            anchors.centerIn: parent
            text: "الآن"
            textStyle: Theme.caption
            weight: Font.Bold
            color: Theme.white
            Accessible.ignored: true
        }
    }

    contentItem: RowLayout {
        spacing: 14

        // The times, in a column as wide as the widest clock.
        Column {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 52
            spacing: 0

            StyledText {
                objectName: "startText"
                width: parent.width
                text: root.startText
                textStyle: Theme.subheadline
                weight: Font.DemiBold
                color: root.isNow ? Theme.accent : root.isPast ? Theme.textSecondary : Theme.textPrimary
                Accessible.ignored: true
            }
            StyledText {
                width: parent.width
                text: root.stopText
                textStyle: Theme.caption
                color: Theme.textSecondary
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            StyledText {
                objectName: "title"
                Layout.fillWidth: true
                text: root.title
                textStyle: Theme.subheadline
                weight: Font.DemiBold
                color: root.isPast && !root.hasArchive ? Theme.textSecondary : Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            StyledText {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.description
                textStyle: Theme.footnote
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
                Accessible.ignored: true
            }
            ProgressLine {
                objectName: "progress"
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: root.isNow
                progress: root.progress
            }
        }
        // The offer: a live badge on now, a play mark on what the archive keeps.
        NowBadge {
            objectName: "nowBadge"
            Layout.alignment: Qt.AlignVCenter
            visible: root.isNow
        }
        Column {
            objectName: "archiveMark"
            Layout.alignment: Qt.AlignVCenter
            visible: root.hasArchive
            spacing: 0

            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "play.circle.fill"
                size: 28
                color: Theme.accent
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "أرشيف"
                textStyle: Theme.caption2
                color: Theme.textSecondary
                Accessible.ignored: true
            }
        }
    }
    background: Surface {
        radius: 14
        color: root.isNow ? Theme.withOpacity(Theme.accent, Theme.dark ? 0.16 : 0.08) : Theme.surface
        borderColor: root.visualFocus || root.isNow ? Theme.accent
                   : root.hovered && root.playable ? Theme.withOpacity(Theme.accent, 0.55) : Theme.stroke
        borderWidth: root.visualFocus ? 2 : 1
    }

    Accessible.role: Accessible.Button
    Accessible.name: root.startText + " " + root.title + (root.offer.length > 0 ? "، " + root.offer : "")
    Accessible.description: root.description
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
