pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// The frame of a film's or a series' screen: a vertical scroll of the artwork, 42% of the
// window's height within its bounds (the page itself is shorter by the tab bar), and the body
// under it, with a back button over the artwork's top leading corner while the screen sits on
// a navigation stack.
Rectangle {
    id: root

    property alias title: hero.title
    property alias imageURL: hero.imageURL
    property alias rating: hero.rating
    property alias subtitle: hero.subtitle
    property alias kind: hero.kind
    property alias contentID: hero.contentID
    // What the body holds.
    default property alias content: body.content

    readonly property alias hero: hero
    readonly property alias flickable: flickable
    readonly property alias backButton: backButton

    signal back

    color: Theme.background

    // The bar behind the back button: clear over the artwork, and the surface with its divider
    // once the body scrolls under it, so that the button never stands on text.
    Rectangle {
        id: bar

        objectName: "detailBar"
        z: 1
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: backButton.height + 24
        visible: backButton.visible && opacity > 0
        // Fades in over the last 24 points of the artwork going under it.
        opacity: Math.max(0, Math.min(1, (flickable.contentY - hero.height + height + 24) / 24))
        color: Theme.surface

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.stroke
        }
    }

    AppBarButton {
        id: backButton

        // First in the keyboard's order, as it is first in reading order; drawn over the
        // artwork and the bar.
        z: 2

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 12
        visible: root.StackView.index > 0
        // The back arrow points against the reading direction.
        systemImage: root.LayoutMirroring.enabled ? "chevron.right" : "chevron.left"
        label: "رجوع"
        onClicked: root.back()
    }

    // A control that takes the keyboard is scrolled into sight.
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged(): void {
            const focused = root.Window.activeFocusItem
            if (!focused || !FocusChain.within(focused, flickable.contentItem))
                return
            const top = focused.mapToItem(flickable.contentItem, 0, 0).y
            const bottom = top + focused.height
            // Clear of the bar, which covers the top of the scroll once the body is under it.
            const covered = backButton.visible ? bar.height : 0
            if (top < flickable.contentY + covered)
                flickable.contentY = Math.max(0, top - covered - 12)
            else if (bottom > flickable.contentY + flickable.height)
                flickable.contentY = Math.min(flickable.contentHeight - flickable.height,
                                              bottom - flickable.height + 12)
        }
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
            Accessible.name: "شريط التمرير"
        }

        ColumnLayout {
            id: column

            width: flickable.width
            spacing: 18

            DetailHero {
                id: hero

                Layout.fillWidth: true
                Layout.preferredHeight: BrowseRules.heroHeight(root.Window.height)
            }
            DetailBody {
                id: body

                Layout.fillWidth: true
            }
        }
    }
}
