import QtQuick

// Text in one of the theme's styles, readable by screen readers, aligned to the leading edge.
Text {
    id: root

    property font textStyle: Theme.body
    property int weight: textStyle.weight

    color: Theme.textPrimary
    font.family: textStyle.family
    font.pixelSize: textStyle.pixelSize
    font.weight: weight
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
