pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The artwork at the top of a detail screen, darkened towards the bottom, with the rating,
// the favourite heart, the title and the subtitle over its bottom leading corner.
Item {
    id: root

    property string title
    // Text or undefined for none.
    property var imageURL
    // A number or undefined for none.
    property var rating
    property string subtitle
    property int kind: ContentKind.Movie
    property double contentID: 0

    readonly property alias favoriteButton: favoriteButton

    implicitWidth: 390
    implicitHeight: 336
    clip: true

    RemoteImage {
        anchors.fill: parent
        url: root.imageURL
        contentMode: RemoteImage.Fill
        fallbackSystemImage: "film"
    }
    Surface {
        anchors.fill: parent
        gradient: Theme.heroScrim
        verticalGradient: true
    }
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            RatingBadge {
                rating: root.rating
            }
            Item {
                Layout.fillWidth: true
            }
            FavoriteButton {
                id: favoriteButton

                kind: root.kind
                contentID: root.contentID
                itemTitle: root.title
            }
        }
        StyledText {
            Layout.fillWidth: true
            text: root.title
            textStyle: Theme.title
            weight: Font.Bold
            color: Theme.white
            wrapMode: Text.WordWrap
            // A long title must not push the rating and the heart out of the artwork.
            maximumLineCount: 3
            elide: Text.ElideRight
            style: Text.Raised
            styleColor: Theme.black(0.33)
        }
        StyledText {
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            textStyle: Theme.subheadline
            color: Theme.whiteAt(0.85)
            wrapMode: Text.WordWrap
        }
    }
}
