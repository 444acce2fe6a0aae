import QtQuick
import Kavo.UI.Style

// A rounded shape filled with a colour or one of the theme's gradients, with an optional
// inner border and a soft shadow: every card, capsule and circle of the interface.
Item {
    id: root

    property color color: Theme.surface
    // Colour stops; when not empty they fill the shape instead of `color`.
    property var gradient: []
    property bool verticalGradient: false
    property real radius: 0
    // A capsule: the radius is half the shorter side.
    property bool capsule: false
    property color borderColor: Theme.clear
    property real borderWidth: 0
    property color shadowColor: Theme.clear
    property real shadowRadius: 0
    property real shadowOffsetY: 0

    readonly property real cornerRadius: capsule ? Math.min(width, height) / 2 : radius

    SoftShadow {
        visible: root.shadowRadius > 0 && root.shadowColor.a > 0
        x: -root.shadowRadius
        y: -root.shadowRadius + root.shadowOffsetY
        width: root.width + 2 * root.shadowRadius
        height: root.height + 2 * root.shadowRadius
        color: root.shadowColor
        radius: root.cornerRadius
        blur: root.shadowRadius
    }

    Rectangle {
        visible: root.gradient.length === 0
        anchors.fill: parent
        color: root.color
        radius: root.cornerRadius
        border.color: root.borderColor
        border.width: root.borderWidth
        antialiasing: true
    }

    GradientBox {
        visible: root.gradient.length > 0
        anchors.fill: parent
        colors: root.gradient
        vertical: root.verticalGradient
        mirrored: root.LayoutMirroring.enabled
        radius: root.cornerRadius
        borderColor: root.borderColor
        borderWidth: root.borderWidth
    }
}
