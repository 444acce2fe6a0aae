pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI
import Kavo.UI.Style

// A picture from the network with its placeholder: the picture once loaded, the fallback
// symbol when there is none to load, a spinner meanwhile; both on the placeholder gradient,
// which stays until the picture is drawn.
Item {
    id: root

    enum ContentMode {
        Fit,
        Fill
    }

    // Text or URL; undefined, null or empty for none.
    property var url
    property int contentMode: RemoteImage.Fit
    property string fallbackSystemImage
    // Corners of the picture and its placeholder.
    property real radius: 0
    // A border inside the rounded edge; none at width 0.
    property alias borderColor: picture.borderColor
    property alias borderWidth: picture.borderWidth
    // Overlay pictures (a badge, a button's look) drawn into the picture, in order.
    property alias overlays: picture.overlays

    readonly property bool loaded: picture.hasImage
    readonly property bool failed: picture.failed

    implicitWidth: 100
    implicitHeight: 100

    // The picture, and the placeholder gradient until it is drawn.
    RemoteImageItem {
        id: picture

        anchors.fill: parent
        url: root.url
        fill: root.contentMode === RemoteImage.Fill
        radius: root.radius
        placeholderColors: Theme.placeholderGradient
        mirrored: root.LayoutMirroring.enabled
    }
    Symbol {
        objectName: "fallbackSymbol"
        visible: picture.failed
        anchors.centerIn: parent
        name: root.fallbackSystemImage
        // Title 2: the icon font fills less of its box than text, so symbols are a quarter larger.
        size: 28
        color: Theme.withOpacity(Theme.accent, 0.5)
    }
    Spinner {
        visible: !picture.drawn && !picture.failed
        anchors.centerIn: parent
        color: Theme.accent
        Accessible.ignored: true
    }
}
