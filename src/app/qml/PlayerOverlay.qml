pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI
import Kavo.Player

// The player over the whole window while the presenter holds an item. Every presentation
// makes a new player (a new item is a new model), and closing it clears the presenter. A live
// channel's guide opens over its player; going back returns to the player, and a programme
// played from the guide replaces the player.
Item {
    id: overlay

    required property PlayerPresenter presenter
    // The channel whose guide is open over the player, or null.
    property var guideChannel: null

    readonly property alias guide: guideView
    // Where the keyboard was before the player opened, given back when it closes.
    property Item returnFocus: null

    visible: overlay.presenter.presenting

    Connections {
        target: overlay.presenter

        function onItemChanged(): void {
            overlay.guideChannel = null
            if (!overlay.presenter.presenting)
                giveBack.restart()
        }
    }
    // Once the screens under the player are shown again.
    Timer {
        id: giveBack

        interval: 0
        onTriggered: overlay.returnFocus?.forceActiveFocus(Qt.OtherFocusReason)
    }
    // The last item under the player that had the keyboard.
    Connections {
        target: overlay.Window.window

        function onActiveFocusItemChanged(): void {
            const focused = overlay.Window.activeFocusItem
            // Not the window itself, where the keyboard falls as the player goes.
            if (!overlay.presenter.presenting && focused && focused !== overlay.Window.window.contentItem
                    && !FocusChain.within(focused, overlay))
                overlay.returnFocus = focused
        }
    }

    Repeater {
        id: players

        model: overlay.presenter.presenting ? [overlay.presenter.item] : []

        PlayerView {
            required property var modelData

            anchors.fill: parent
            // Under the guide it plays on, hidden from screen readers and the keyboard.
            visible: overlay.guideChannel === null
            item: modelData
            canZap: overlay.presenter.canZap
            onDismissed: overlay.presenter.dismiss()
            onZapRequested: (step) => overlay.presenter.zap(step)
            onGoBackRequested: overlay.presenter.goBack()
            onGuideRequested: overlay.guideChannel = { id: modelData.contentID, name: modelData.title }
            Component.onCompleted: {
                forceActiveFocus()
                overlay.presenter.attachPlayer(controller, viewState, sound)
            }
        }
    }

    ChannelGuideView {
        id: guideView

        objectName: "playerGuide"
        anchors.fill: parent
        visible: overlay.guideChannel !== null
        channelID: overlay.guideChannel ? overlay.guideChannel.id : 0
        channelName: overlay.guideChannel ? overlay.guideChannel.name : ""
        presenter: overlay.presenter
        onBack: {
            overlay.guideChannel = null
            if (players.count > 0)
                players.itemAt(0).forceActiveFocus()
        }
        onVisibleChanged: {
            if (visible)
                forceActiveFocus()
        }
    }
}
