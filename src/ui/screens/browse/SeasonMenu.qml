pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// The season picker of a series: the season shown and its number of episodes on a bordered
// card, opening the list of seasons with the shown one ticked. Choosing one tells `chosen`;
// the owner decides the season shown.
AbstractButton {
    id: root

    // The seasons in order, with the roles season and episodeCount.
    property var seasons
    property double selectedSeason: 0
    // The number of episodes of the season shown.
    property int episodeCount: 0

    readonly property alias menu: menu
    // The menu was opened from the keyboard: its button shows its focus ring again after.
    property bool openedFromKeyboard: false

    signal chosen(double season)

    function choose(season: double): void {
        root.chosen(season)
    }

    implicitWidth: 340
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: BrowseRules.seasonText(selectedSeason)

    contentItem: RowLayout {
        spacing: 10

        Symbol {
            name: "rectangle.stack.fill"
            size: 19
            color: Theme.textPrimary
        }
        StyledText {
            text: root.text
            textStyle: Theme.subheadline
            weight: Font.DemiBold
            Accessible.ignored: true
        }
        StyledText {
            text: "• " + BrowseRules.episodeCountText(root.episodeCount)
            textStyle: Theme.caption
            color: Theme.textSecondary
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
        }
        Symbol {
            name: "chevron.up.chevron.down"
            size: 15
            color: Theme.textPrimary
        }
    }
    background: Surface {
        radius: 14
        color: Theme.surface
        borderColor: root.visualFocus || root.hovered ? Theme.accent : Theme.stroke
        borderWidth: 1
    }

    onClicked: {
        if (menu.opened) {
            menu.close()
            return
        }
        root.openedFromKeyboard = root.visualFocus
        menu.open()
    }

    // Once the popup has given the keyboard back; let go first, as the way the keyboard came
    // is kept only when it changes.
    Timer {
        id: ringAgain

        interval: 0
        onTriggered: {
            root.focus = false
            root.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    Menu {
        id: menu

        // The keyboard comes back from a popup, which shows no focus ring by itself.
        onClosed: {
            if (root.openedFromKeyboard)
                ringAgain.restart()
        }

        y: root.height + 6
        width: Math.min(root.width, 320)
        x: root.LayoutMirroring.enabled ? root.width - width : 0
        title: "الموسم"
        topPadding: 6
        bottomPadding: 6

        background: Surface {
            radius: 14
            color: Theme.surface
            borderColor: Theme.stroke
            borderWidth: 1
            shadowColor: Theme.black(0.18)
            shadowRadius: 16
            shadowOffsetY: 8
        }

        Instantiator {
            model: root.seasons

            MenuItem {
                id: item

                required property double season
                required property int episodeCount

                text: BrowseRules.seasonText(season) + " • " + BrowseRules.episodeCountText(episodeCount)
                checkable: true
                checked: root.selectedSeason === season
                leftPadding: 14
                rightPadding: 14
                implicitHeight: 40
                // A popup is no child of the window's items: it takes their direction here.
                LayoutMirroring.enabled: root.LayoutMirroring.enabled
                LayoutMirroring.childrenInherit: true

                contentItem: Row {
                    spacing: 10

                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: item.availableWidth - 29
                        text: item.text
                        textStyle: Theme.body
                        Accessible.ignored: true
                    }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: item.checked
                        name: "checkmark"
                        size: 19
                        color: Theme.accent
                    }
                }
                indicator: null
                background: Rectangle {
                    color: item.highlighted ? Theme.withOpacity(Theme.accent, 0.12) : Theme.clear
                    radius: 8
                }

                onTriggered: root.choose(season)

                Accessible.name: text
                Accessible.onPressAction: item.triggered()
            }

            onObjectAdded: (index, object) => menu.insertItem(index, object as MenuItem)
            onObjectRemoved: (index, object) => menu.removeItem(object as MenuItem)
        }
    }

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: text + " • " + BrowseRules.episodeCountText(root.episodeCount)
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
