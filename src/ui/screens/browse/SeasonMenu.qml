pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// The season picker of a series: the season shown and its number of episodes on a bordered
// card, opening the list of seasons with the shown one ticked. Choosing one tells `chosen`;
// the owner decides the season shown.
MenuButton {
    id: root

    // The seasons in order, with the roles season and episodeCount.
    property var seasons
    property double selectedSeason: 0
    // The number of episodes of the season shown.
    property int episodeCount: 0

    signal chosen(double season)

    function choose(season: double): void {
        root.chosen(season)
    }

    implicitWidth: 340
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    text: BrowseRules.seasonText(selectedSeason)
    menu: seasonList

    contentItem: RowLayout {
        spacing: 10

        Symbol {
            name: "rectangle.stack.fill"
            size: 19
            color: Theme.textPrimary
        }
        StyledText {
            text: root.text
            textStyle: Theme.subheadline
            weight: Font.DemiBold
            Accessible.ignored: true
        }
        StyledText {
            text: "• " + BrowseRules.episodeCountText(root.episodeCount)
            textStyle: Theme.caption
            color: Theme.textSecondary
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
        }
        Symbol {
            name: "chevron.up.chevron.down"
            size: 15
            color: Theme.textPrimary
        }
    }
    background: Surface {
        radius: 14
        color: Theme.surface
        borderColor: root.visualFocus || root.hovered ? Theme.accent : Theme.stroke
        borderWidth: 1
    }

    PopupMenu {
        id: seasonList

        y: root.height + 6
        width: Math.min(root.width, 320)
        x: root.LayoutMirroring.enabled ? root.width - width : 0
        title: "الموسم"
        rightToLeft: root.LayoutMirroring.enabled

        Instantiator {
            model: root.seasons

            PopupMenuRow {
                required property double season
                required property int episodeCount

                text: BrowseRules.seasonText(season) + " • " + BrowseRules.episodeCountText(episodeCount)
                checkable: true
                current: root.selectedSeason === season
                onTriggered: root.choose(season)
            }

            onObjectAdded: (index, object) => seasonList.insertRow(index, object as MenuItem)
            onObjectRemoved: (index, object) => seasonList.removeRow(object as MenuItem)
        }
    }

    Accessible.name: text + " • " + BrowseRules.episodeCountText(root.episodeCount)
}
