pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.Player

// A top-bar button that opens the list of a stream's audio or subtitle tracks: one row per
// track, the one playing marked, or a single row that says there are none.
PlayerButton {
    id: root

    // The tracks (playerTrack values) in the engine's order.
    property var tracks: []
    // The id of the track playing, or -1.
    property int selectedIndex: -1
    property string emptyText
    readonly property alias menu: menu

    signal chosen(int id)
    signal pointerMoved(point position)

    onClicked: menu.opened ? menu.close() : menu.open()

    PlayerMenu {
        id: menu

        objectName: "menu"
        rightToLeft: root.mirrored
        y: root.height + 6
        x: root.mirrored ? root.width - width : 0
        rows: root.tracks.length === 0
              ? [{ text: root.emptyText, enabled: false, marked: false }]
              : root.tracks.map(track => ({ text: track.name, enabled: true, marked: track.id === root.selectedIndex }))
        onTriggered: (index) => root.chosen(root.tracks[index].id)
        onPointerMoved: (position) => root.pointerMoved(position)
    }
}
