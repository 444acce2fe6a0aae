pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI.Style
import Kavo.Player

// The top bar's volume: a button that opens a small popup with the mute switch and the level.
PlayerButton {
    id: root

    // 0 to 100.
    property int volume: 100
    property bool muted: false
    readonly property alias popup: popup

    signal volumeMoved(int volume)
    signal muteToggled()
    signal pointerMoved(point position)

    symbol: muted || volume === 0 ? "speaker.slash.fill" : "speaker.wave.2.fill"
    label: "مستوى الصوت"
    onClicked: popup.opened ? popup.close() : popup.open()

    Popup {
        id: popup

        objectName: "volumePopup"
        // A set width: the popup is placed from its width, which must not follow placement.
        width: 250
        y: root.height + 6
        x: root.mirrored ? root.width - width : 0
        padding: 8
        // Kept off the window's edges.
        margins: 8
        focus: true
        // A press on the button is left to the button, which opens and closes the popup.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        background: Surface {
            radius: Theme.radiusMedium
            color: Theme.surface
            borderColor: Theme.stroke
            borderWidth: 1
            shadowColor: Theme.black(0.35)
            shadowRadius: 12
            shadowOffsetY: 4

            HoverHandler {
                onPointChanged: root.pointerMoved(point.scenePosition)
            }
        }

        // The popup's only child: it sizes the popup, and unlike a contentItem it may hold ids.
        RowLayout {
            width: popup.availableWidth
            // The popup lives in the window's overlay: it follows its button's direction.
            LayoutMirroring.enabled: root.mirrored
            LayoutMirroring.childrenInherit: true
            spacing: 8

            AbstractButton {
                id: mute

                objectName: "muteButton"
                implicitWidth: 34
                implicitHeight: 34
                focusPolicy: Qt.TabFocus
                text: root.muted ? "إلغاء كتم الصوت" : "كتم الصوت"
                onClicked: root.muteToggled()

                contentItem: Item {
                    Symbol {
                        anchors.centerIn: parent
                        name: root.muted ? "speaker.slash.fill" : "speaker.wave.2.fill"
                        size: 19
                        color: Theme.accent
                    }
                }
                background: Rectangle {
                    radius: width / 2
                    color: mute.down ? Theme.withOpacity(Theme.accent, 0.15) : Theme.clear
                    border.width: mute.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }

                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
            }

            Slider {
                id: level

                objectName: "volumeSlider"
                Layout.fillWidth: true
                from: 0
                to: 100
                stepSize: 1
                value: root.volume
                opacity: root.muted ? 0.5 : 1
                focusPolicy: Qt.TabFocus
                onMoved: root.volumeMoved(Math.round(value))

                background: Rectangle {
                    x: level.leftPadding
                    y: level.topPadding + level.availableHeight / 2 - height / 2
                    width: level.availableWidth
                    height: 4
                    radius: 2
                    color: Theme.stroke

                    // The level, from the leading edge.
                    Rectangle {
                        x: level.mirrored ? level.visualPosition * parent.width : 0
                        width: level.mirrored ? parent.width - x : level.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: Theme.accent
                    }
                }
                handle: Rectangle {
                    x: level.leftPadding + level.visualPosition * (level.availableWidth - width)
                    y: level.topPadding + level.availableHeight / 2 - height / 2
                    width: 18
                    height: 18
                    radius: 9
                    color: Theme.white
                    border.width: level.visualFocus ? 2 : 1
                    border.color: level.visualFocus ? Theme.accent : Theme.stroke
                }

                Accessible.name: "مستوى الصوت"
            }

            StyledText {
                Layout.preferredWidth: 28
                text: root.muted ? "0" : String(root.volume)
                textStyle: Theme.footnote
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
