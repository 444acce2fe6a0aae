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

    // Bumped whenever the store's favourites change, so that `favorite` is read again.
    property int storeRevision: 0
    readonly property bool favorite: storeRevision >= 0 && LocalStore.isFavorite(kind, contentID)

    implicitWidth: 35
    implicitHeight: 35
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: favorite ? "إزالة من المفضلة" : "إضافة إلى المفضلة"

    contentItem: Symbol {
        name: root.favorite ? "heart.fill" : "heart"
        size: 19
        color: root.favorite ? Theme.accent : Theme.white
        opacity: root.down ? 0.7 : 1
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.material
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
        opacity: root.hovered ? 1 : 0.9
    }

    onClicked: LocalStore.toggleFavorite(kind, contentID)
    // A change of the mark springs the heart back from a little larger.
    onFavoriteChanged: bounce.restart()

    SpringAnimation {
        id: bounce

        target: root.contentItem
        property: "scale"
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
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
