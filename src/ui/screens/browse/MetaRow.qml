pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style

// One line of a detail screen's facts: the label in the accent colour, then the value;
// nothing at all without a value.
RowLayout {
    id: root

    property string label
    // Text or undefined for none.
    property var value

    readonly property string valueText: root.value === undefined || root.value === null ? "" : String(root.value)

    visible: valueText.length > 0
    spacing: 8

    StyledText {
        Layout.alignment: Qt.AlignTop
        text: root.label
        textStyle: Theme.subheadline
        weight: Font.DemiBold
        color: Theme.accent
    }
    StyledText {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        text: root.valueText
        textStyle: Theme.subheadline
        wrapMode: Text.WordWrap
    }
}
