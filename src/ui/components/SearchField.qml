pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI.Style

// The search line: a magnifying glass, the text field named by its prompt, and a clear
// button while there is text; on a bordered capsule, inset 16 on either side. Owners bind
// `text` and follow onTextChanged.
Item {
    id: root

    property alias text: field.text
    property string prompt

    readonly property alias field: field
    readonly property alias clearButton: clearButton

    implicitWidth: 390
    implicitHeight: capsule.implicitHeight

    Surface {
        id: capsule

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        implicitHeight: row.implicitHeight + 22
        capsule: true
        color: Theme.surface
        borderColor: field.activeFocus ? Theme.accent : Theme.stroke
        borderWidth: 1

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 10

            Symbol {
                name: "magnifyingglass"
                size: 19
                color: Theme.textSecondary
            }
            TextField {
                id: field

                Layout.fillWidth: true
                padding: 0
                background: null
                placeholderText: root.prompt
                placeholderTextColor: Theme.textSecondary
                color: Theme.textPrimary
                selectionColor: Theme.withOpacity(Theme.accent, 0.35)
                selectedTextColor: Theme.textPrimary
                font.family: Theme.body.family
                font.pixelSize: Theme.body.pixelSize
                horizontalAlignment: TextInput.AlignLeft
                verticalAlignment: TextInput.AlignVCenter
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                EnterKey.type: Qt.EnterKeySearch
                selectByMouse: true

                Keys.onEscapePressed: event => {
                    event.accepted = text.length > 0
                    clear()
                }

                Accessible.name: root.prompt
            }
            AbstractButton {
                id: clearButton

                visible: field.text.length > 0
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                focusPolicy: Qt.TabFocus
                text: "مسح البحث"

                contentItem: Item {
                    Symbol {
                        anchors.centerIn: parent
                        name: "xmark.circle.fill"
                        size: 19
                        color: clearButton.hovered || clearButton.visualFocus ? Theme.textPrimary
                                                                              : Theme.textSecondary
                    }
                }
                // The keyboard's ring, a little outside the glyph.
                background: Rectangle {
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    radius: 13
                    visible: clearButton.visualFocus
                    color: Theme.clear
                    border.width: 2
                    border.color: Theme.accent
                }
                hoverEnabled: true

                onClicked: field.clear()

                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }
}
