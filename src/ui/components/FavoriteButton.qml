pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.Core
import Kavo.UI.Style

// The heart over a poster: filled in the accent colour while the item is a favourite, an
// outline in white otherwise. Pressing it toggles the favourite in the store.
AbstractButton {
    id: root

    property int kind: ContentKind.Movie
    property double contentID: 0
    // The title of the film, series or channel it marks, for screen readers: a grid holds many
    // hearts, and the name alone does not tell them apart.
    property string itemTitle

    // Bumped whenever the store's favourites change, so that `favorite` is read again.
    property int storeRevision: 0
    readonly property bool favorite: storeRevision >= 0 && LocalStore.isFavorite(kind, contentID)
    // The circle and the heart in one picture, which a poster under the button can draw.
    readonly property SymbolBubble look: contentItem as SymbolBubble

    implicitWidth: 35
    implicitHeight: 35
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: favorite ? "إزالة من المفضلة" : "إضافة إلى المفضلة"

    contentItem: SymbolBubble {
        symbol: root.favorite ? "heart.fill" : "heart"
        symbolSize: 19
        symbolColor: root.favorite ? Theme.accent : Theme.white
        symbolOpacity: root.down ? 0.7 : 1
        fill: Theme.material
        fillOpacity: root.hovered ? 1 : 0.9
        borderWidth: root.visualFocus ? 2 : 0
        borderColor: Theme.accent
        mirrored: root.LayoutMirroring.enabled
    }
    background: null

    onClicked: LocalStore.toggleFavorite(kind, contentID)
    // A change of the mark springs the heart back from a little larger.
    onFavoriteChanged: bounce.restart()

    SpringAnimation {
        id: bounce

        target: root.look
        property: "symbolScale"
        from: 1.3
        to: 1
        spring: 4.5
        damping: 0.25
        epsilon: 0.005
    }

    Connections {
        target: LocalStore

        function onFavoriteKeysChanged(): void {
            root.storeRevision += 1
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: itemTitle
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
