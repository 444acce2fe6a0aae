pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI
import Kavo.Player

// The player over the whole window while the presenter holds an item. Every presentation
// makes a new player (a new item is a new model), and closing it clears the presenter.
Item {
    id: overlay

    required property PlayerPresenter presenter

    visible: overlay.presenter.presenting

    Repeater {
        model: overlay.presenter.presenting ? [overlay.presenter.item] : []

        PlayerView {
            required property var modelData

            anchors.fill: parent
            item: modelData
            canZap: overlay.presenter.canZap
            onDismissed: overlay.presenter.dismiss()
            onZapRequested: (step) => overlay.presenter.zap(step)
            onGoBackRequested: overlay.presenter.goBack()
            Component.onCompleted: {
                forceActiveFocus()
                overlay.presenter.attachPlayer(controller, viewState, sound)
            }
        }
    }
}
