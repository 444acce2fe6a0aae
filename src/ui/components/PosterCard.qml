pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A film or series as a poster with its title under it: the favourite heart at the poster's
// top trailing corner, the rating at its bottom leading corner. The card's width is the
// poster's; pressing the card is the caller's to handle (clicked).
AbstractButton {
    id: root

    property string title
    // Text or undefined for none.
    property var imageURL
    // A number or undefined for none; a film's or series' `rating`.
    property var rating
    property int kind: ContentKind.Movie
    property double contentID: 0

    readonly property real posterHeight: width * 3 / 2
    // One line of the title, whichever fonts its letters come from.
    readonly property real titleHeight: Math.ceil(titleMetrics.height)

    implicitWidth: 110
    implicitHeight: posterHeight + 8 + titleHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title

    FontMetrics {
        id: titleMetrics

        font.family: Theme.subheadline.family
        font.pixelSize: Theme.subheadline.pixelSize
        font.weight: Font.DemiBold
    }

    // Its own child rather than the content item, which is made late: the picture names the
    // heart and the badge it draws.
    Column {
        spacing: 8

        Item {
            width: root.width
            height: root.posterHeight

            // The outline, the heart and the rating are drawn into the picture.
            RemoteImage {
                objectName: "poster"
                anchors.fill: parent
                url: root.imageURL
                contentMode: RemoteImage.Fill
                fallbackSystemImage: root.kind === ContentKind.Series ? "film.stack" : "film"
                radius: 16
                borderWidth: root.visualFocus ? 2 : 1
                borderColor: root.visualFocus ? Theme.accent
                           : root.hovered ? Theme.withOpacity(Theme.accent, 0.55) : Theme.stroke
                overlays: [heart.look, badge]
            }
            FavoriteButton {
                id: heart

                objectName: "favoriteButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                kind: root.kind
                contentID: root.contentID
                itemTitle: root.title
                Keys.onPressed: event => root.gridKeys(event)
            }
            RatingBadge {
                id: badge

                objectName: "ratingBadge"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.margins: 8
                rating: root.rating
            }
        }
        StyledText {
            width: root.width
            height: root.titleHeight
            text: root.title
            textStyle: Theme.subheadline
            weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    contentItem: null
    background: null

    // In a grid, Tab and the arrows follow the grid's cells rather than the focus chain.
    function gridKeys(event: var): void {
        (root.GridView.view?.parent as ContentGrid)?.moveFocus(event)
    }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onPressed: event => root.gridKeys(event)
}
