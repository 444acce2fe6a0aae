import QtQuick
import Kavo.UI.Style

// The application's logo, fitted into a square of `size`.
LogoItem {
    property real size: 34

    // Implicit, so that layouts give it its room whenever they lay out again.
    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Graphic
    Accessible.name: "Kavo"
}
