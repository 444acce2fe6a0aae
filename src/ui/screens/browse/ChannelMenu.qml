pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.UI
import Kavo.UI.Style

// A channel's menu, opened on its card with a right click or the menu key: play it, or open
// its programme guide.
PopupMenu {
    id: root

    // The channel's id and name, as the card's delegate has them.
    property double channelID: 0
    property string channelName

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

    PopupMenuRow {
        objectName: "playEntry"
        text: "تشغيل"
        symbol: "play.fill"
        onTriggered: root.playChosen(root.channelID, root.channelName)
    }
    PopupMenuRow {
        objectName: "guideEntry"
        text: "دليل البرامج"
        symbol: "calendar"
        onTriggered: root.guideChosen(root.channelID, root.channelName)
    }
}
