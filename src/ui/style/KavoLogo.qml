import QtQuick
import Kavo.UI.Style

// The application's logo, fitted into a square of `size`.
LogoItem {
    property real size: 34

    width: size
    height: size

    Accessible.role: Accessible.Graphic
    Accessible.name: "Kavo"
}
