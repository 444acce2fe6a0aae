import QtQuick

// The application's logo, fitted into a square of `size`.
Image {
    id: root

    property real size: 34

    width: size
    height: size
    source: Qt.resolvedUrl("KavoLogo.svg")
    sourceSize.width: size * 2
    sourceSize.height: size * 2
    fillMode: Image.PreserveAspectFit
    smooth: true

    Accessible.role: Accessible.Graphic
    Accessible.name: "Kavo"
}
