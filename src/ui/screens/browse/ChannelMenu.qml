pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI
import Kavo.UI.Style

// A channel's menu, opened on its card with a right click or the menu key: play it, or open
// its programme guide.
Menu {
    id: root

    // The channel's id and name, as the card's delegate has them.
    property double channelID: 0
    property string channelName
    // Right to left, as the page that opens it: a popup is no child of the window's items.
    property bool rightToLeft: false

    signal playChosen(double channelID, string channelName)
    signal guideChosen(double channelID, string channelName)

    // Opens the menu for a channel at `position` in `card`'s coordinates. The menu stays a
    // child of the page: a card is a delegate of a list that may change while the menu is
    // open, and a menu parented to a card that went away could no longer be used.
    function openFor(card: Item, channelID: double, channelName: string, position: point): void {
        root.channelID = channelID
        root.channelName = channelName
        const at = card.mapToItem(root.parent, position.x, position.y)
        // Right to left, the menu reads away from the point towards the left, as the rows do.
        root.popup(root.rightToLeft ? at.x - root.width : at.x, at.y)
    }

    title: channelName
    // Kept clear of the window's edges when it has to be moved inside the window.
    margins: 8
    topPadding: 6
    bottomPadding: 6

    background: Surface {
        implicitWidth: 220
        radius: 14
        color: Theme.surface
        borderColor: Theme.stroke
        borderWidth: 1
        shadowColor: Theme.black(0.18)
        shadowRadius: 16
        shadowOffsetY: 8
    }

    component Entry: MenuItem {
        id: entry

        property string symbol

        leftPadding: 14
        rightPadding: 14
        implicitHeight: 40
        LayoutMirroring.enabled: root.rightToLeft
        LayoutMirroring.childrenInherit: true

        contentItem: Row {
            spacing: 10

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.symbol
                size: 19
                color: Theme.accent
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: entry.availableWidth - 29
                text: entry.text
                textStyle: Theme.body
                Accessible.ignored: true
            }
        }
        indicator: null
        background: Rectangle {
            color: entry.highlighted ? Theme.withOpacity(Theme.accent, 0.12) : Theme.clear
            radius: 8
        }

        Accessible.name: text
        Accessible.onPressAction: triggered()
    }

    Entry {
        objectName: "playEntry"
        text: "تشغيل"
        symbol: "play.fill"
        onTriggered: root.playChosen(root.channelID, root.channelName)
    }
    Entry {
        objectName: "guideEntry"
        text: "دليل البرامج"
        symbol: "calendar"
        onTriggered: root.guideChosen(root.channelID, root.channelName)
    }
}
