pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// The frame of a film's or a series' screen: a vertical scroll of the artwork, 42% of the
// window's height within its bounds (the page itself is shorter by the tab bar), and the body under it, with a back button over the
// artwork's top leading corner while the screen sits on a navigation stack.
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

    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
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
    AppBarButton {
        id: backButton

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 12
        visible: root.StackView.index > 0
        // The back arrow points against the reading direction.
        systemImage: root.LayoutMirroring.enabled ? "chevron.right" : "chevron.left"
        label: "رجوع"
        onClicked: root.back()
    }
}
