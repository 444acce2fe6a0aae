pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Kavo.App
import Kavo.UI.Style

// The promotional reminder's alert: the promotion's title and message, its button when it has
// an address, and "later".
Popup {
    id: root

    required property PromoReminder reminder

    anchors.centerIn: T.Overlay.overlay
    width: Math.min(320, parent ? parent.width - 2 * Theme.margin : 320)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    visible: reminder.show
    onClosed: reminder.show = false

    T.Overlay.modal: Rectangle {
        color: Theme.black(0.35)
    }

    background: Surface {
        radius: 14
        color: Theme.surface
        shadowColor: Theme.black(0.2)
        shadowRadius: 20
        shadowOffsetY: 8
    }

    contentItem: ColumnLayout {
        spacing: 0

        ColumnLayout {
            Layout.margins: 20
            spacing: 6

            StyledText {
                Layout.fillWidth: true
                text: root.reminder.title
                textStyle: Theme.headline
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            StyledText {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.reminder.message
                textStyle: Theme.footnote
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.stroke
        }
        AlertButton {
            Layout.fillWidth: true
            visible: String(root.reminder.link).length > 0
            text: root.reminder.buttonTitle
            emphasized: true
            onClicked: {
                Qt.openUrlExternally(root.reminder.link)
                root.close()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: String(root.reminder.link).length > 0
            implicitHeight: 1
            color: Theme.stroke
        }
        AlertButton {
            Layout.fillWidth: true
            text: "لاحقاً"
            onClicked: root.close()
        }
    }

    component AlertButton: AbstractButton {
        id: button

        property bool emphasized: false

        implicitHeight: 46
        focusPolicy: Qt.StrongFocus
        contentItem: StyledText {
            text: button.text
            textStyle: Theme.body
            weight: button.emphasized ? Font.DemiBold : Font.Normal
            color: Theme.accent
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
        background: Rectangle {
            color: button.down || button.hovered ? Theme.withOpacity(Theme.accent, 0.08) : Theme.clear
        }
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }
}
