pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kavo.UI

// The navigation stack of one tab: its page at the bottom, the detail screens pushed over it.
// The back button of a screen, the mouse's back button and Alt+Left go back one screen.
StackView {
    id: root

    required property PlayerPresenter presenter
    // Where the keyboard was on each screen under the top one, and how it came there (a
    // focus ring shows for the keyboard's ways), given back on return.
    property var returnFocus: []

    // The new screen takes the keyboard: it must not stay on the one going out of sight.
    function show(screen: Item): void {
        const focused = root.Window.activeFocusItem
        const reason = (focused as T.Control)?.focusReason ?? Qt.OtherFocusReason
        root.returnFocus.push(FocusChain.within(focused, root)
                              ? focusMemo.createObject(root, { item: focused, reason: reason })
                              : null)
        root.push(screen)
        screen.forceActiveFocus(Qt.OtherFocusReason)
    }
    function openMovie(movie: var): void {
        root.show(movieDetail.createObject(root, { movie: movie, presenter: root.presenter }))
    }
    function openSeries(series: var): void {
        root.show(seriesDetail.createObject(root, { series: series, presenter: root.presenter }))
    }
    function openGuide(channelID: double, channelName: string): void {
        root.show(channelGuide.createObject(root, { channelID: channelID, channelName: channelName,
                                                    presenter: root.presenter }))
    }
    function back(): void {
        if (root.depth <= 1)
            return
        const memo = root.returnFocus.pop()
        root.pop()
        // The item is gone when the list under it was made again meanwhile.
        if (memo?.item)
            memo.item.forceActiveFocus(memo.reason)
        else
            root.currentItem?.forceActiveFocus(Qt.OtherFocusReason)
        memo?.destroy()
    }

    // One place the keyboard is to come back to; forgets an item that goes.
    Component {
        id: focusMemo

        QtObject {
            property Item item
            property int reason
        }
    }

    // The detail screens are made here and pushed as they are: each goes when it leaves the stack.
    Component {
        id: movieDetail

        MovieDetailView {
            id: movieView

            StackView.onRemoved: movieView.destroy()
            onBack: root.back()
        }
    }
    Component {
        id: seriesDetail

        SeriesDetailView {
            id: seriesView

            StackView.onRemoved: seriesView.destroy()
            onBack: root.back()
        }
    }

    Component {
        id: channelGuide

        ChannelGuideView {
            id: guideView

            StackView.onRemoved: guideView.destroy()
            onBack: root.back()
        }
    }

    // Only the tab in sight answers, and only when there is somewhere to go back to.
    Shortcut {
        sequence: "Alt+Left"
        enabled: root.visible && root.depth > 1
        onActivated: root.back()
    }
    MouseArea {
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.BackButton
        enabled: root.depth > 1
        onClicked: root.back()
    }
}
