pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The last tab: the server, the appearance, the library (favourites, history, reload, clear
// the cache), the channel links and the account. Favourites and history open over the list
// with a way back.
Rectangle {
    id: root

    property PlayerPresenter presenter
    // "list", "favorites" or "history".
    property string page: "list"

    readonly property alias settingsState: screenState
    readonly property alias clearDialog: clearDialog
    readonly property alias serverMenu: serverMenu
    readonly property alias appearanceMenu: appearanceMenu

    readonly property var appearances: [
        { value: Appearance.System, label: "حسب النظام", symbol: "iphone" },
        { value: Appearance.Light, label: "نهاري", symbol: "sun.max.fill" },
        { value: Appearance.Dark, label: "ليلي", symbol: "moon.stars.fill" }
    ]

    signal openMovie(double movieID)
    signal openSeries(double seriesID)

    color: Theme.background

    SettingsState {
        id: screenState

        library: LibraryViewModel
        settings: SettingsStore
        appControl: AppControl
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The navigation bar: the title, and the way back from favourites and history.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 52
            color: Theme.surface

            AbstractButton {
                id: backButton

                objectName: "backButton"
                visible: root.page !== "list"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 44
                implicitHeight: 44
                focusPolicy: Qt.StrongFocus
                text: "رجوع"
                contentItem: Item {
                    Symbol {
                        anchors.centerIn: parent
                        // Back points to the leading edge: right, in a right-to-left layout.
                        name: "chevron.right"
                        size: 22
                        color: Theme.accent
                    }
                }
                background: null
                onClicked: root.page = "list"

                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
            StyledText {
                anchors.centerIn: parent
                text: root.page === "favorites" ? "المفضلة"
                    : root.page === "history" ? "سجل المشاهدة" : "الإعدادات"
                textStyle: Theme.headline
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.stroke
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                id: list

                objectName: "settingsList"
                anchors.fill: parent
                visible: root.page === "list"
                contentWidth: width
                contentHeight: sections.height + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AsNeeded
                    Accessible.name: "شريط التمرير"
                }

                Column {
                    id: sections

                    y: 24
                    width: Math.min(list.width, 720)
                    x: (list.width - width) / 2
                    spacing: 28

                    SettingsSection {
                        objectName: "serverSection"
                        width: sections.width
                        header: "السيرفر"
                        footer: "اختر الخادم حسب الانترنت لديك"

                        SettingsRow {
                            id: serverRow

                            objectName: "serverPicker"
                            width: parent.width
                            systemImage: "server.rack"
                            label: "السيرفر"
                            value: screenState.selectedIndex >= 0
                                   ? screenState.servers[screenState.selectedIndex].name : ""
                            picker: true
                            separator: false
                            onClicked: serverMenu.popup(serverRow, 0, serverRow.height)
                        }
                    }
                    SettingsSection {
                        objectName: "appearanceSection"
                        width: sections.width
                        header: "المظهر"

                        SettingsRow {
                            id: appearanceRow

                            objectName: "appearancePicker"
                            width: parent.width
                            systemImage: "circle.lefthalf.filled"
                            label: "الوضع"
                            value: root.appearances.find(entry => entry.value === SettingsStore.appearance).label
                            picker: true
                            separator: false
                            onClicked: appearanceMenu.popup(appearanceRow, 0, appearanceRow.height)
                        }
                    }
                    SettingsSection {
                        objectName: "librarySection"
                        width: sections.width
                        header: "المكتبة"

                        SettingsRow {
                            objectName: "favoritesLink"
                            width: parent.width
                            systemImage: "heart.fill"
                            label: "المفضلة"
                            labelColor: Theme.accent
                            link: true
                            onClicked: root.page = "favorites"
                        }
                        SettingsRow {
                            objectName: "historyLink"
                            width: parent.width
                            systemImage: "clock.arrow.circlepath"
                            label: "سجل المشاهدة"
                            labelColor: Theme.accent
                            link: true
                            onClicked: root.page = "history"
                        }
                        SettingsRow {
                            objectName: "reloadButton"
                            width: parent.width
                            systemImage: "arrow.clockwise"
                            label: "تحديث المحتوى الآن"
                            labelColor: Theme.accent
                            onClicked: screenState.reload()
                        }
                        SettingsRow {
                            objectName: "clearCacheButton"
                            width: parent.width
                            systemImage: "trash"
                            label: "مسح المؤقت (Cache)"
                            tint: Theme.destructive
                            labelColor: Theme.destructive
                            separator: false
                            onClicked: clearDialog.open()
                        }
                    }
                    SettingsSection {
                        objectName: "channelSection"
                        visible: screenState.channelLinks.length > 0
                        width: sections.width
                        header: "قنواتنا"

                        Repeater {
                            model: screenState.channelLinks

                            SettingsRow {
                                required property var modelData
                                required property int index

                                width: parent.width
                                systemImage: "paperplane.circle.fill"
                                label: modelData.name
                                separator: index < screenState.channelLinks.length - 1
                                onClicked: Qt.openUrlExternally(modelData.url)
                            }
                        }
                    }
                    SettingsSection {
                        objectName: "accountSection"
                        visible: screenState.accountRows.length > 0
                        width: sections.width
                        header: "الحساب"

                        Repeater {
                            model: screenState.accountRows

                            SettingsRow {
                                required property var modelData
                                required property int index

                                width: parent.width
                                enabled: false
                                label: modelData.label
                                value: modelData.value
                                separator: index < screenState.accountRows.length - 1
                            }
                        }
                    }
                }
            }
            FavoritesView {
                objectName: "favoritesPage"
                anchors.fill: parent
                visible: root.page === "favorites"
                presenter: root.presenter
                onOpenMovie: movieID => root.openMovie(movieID)
                onOpenSeries: seriesID => root.openSeries(seriesID)
            }
            HistoryView {
                objectName: "historyPage"
                anchors.fill: parent
                visible: root.page === "history"
                presenter: root.presenter
                onOpenMovie: movieID => root.openMovie(movieID)
                onOpenSeries: seriesID => root.openSeries(seriesID)
            }
        }
    }

    PopupMenu {
        id: serverMenu

        objectName: "serverMenu"
        title: "السيرفر"
        rightToLeft: root.LayoutMirroring.enabled

        Instantiator {
            model: screenState.servers
            delegate: PopupMenuRow {
                required property var modelData
                required property int index

                text: modelData.name
                checkable: true
                current: index === screenState.selectedIndex
                onTriggered: screenState.chooseServer(modelData.id)
            }
            onObjectAdded: (index, object) => serverMenu.insertRow(index, object as MenuItem)
            onObjectRemoved: (index, object) => serverMenu.removeRow(object as MenuItem)
        }
    }
    PopupMenu {
        id: appearanceMenu

        objectName: "appearanceMenu"
        title: "الوضع"
        rightToLeft: root.LayoutMirroring.enabled

        Instantiator {
            model: root.appearances
            delegate: PopupMenuRow {
                required property var modelData

                text: modelData.label
                symbol: modelData.symbol
                checkable: true
                current: SettingsStore.appearance === modelData.value
                onTriggered: SettingsStore.appearance = modelData.value
            }
            onObjectAdded: (index, object) => appearanceMenu.insertRow(index, object as MenuItem)
            onObjectRemoved: (index, object) => appearanceMenu.removeRow(object as MenuItem)
        }
    }

    // The confirmation before the cached catalogues go.
    Popup {
        id: clearDialog

        objectName: "clearDialog"
        parent: root
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 340)
        modal: true
        padding: 20
        background: Rectangle {
            radius: 16
            color: Theme.surface
            border.width: 1
            border.color: Theme.stroke
        }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 16

            StyledText {
                Layout.fillWidth: true
                text: "مسح كل البيانات المؤقتة؟"
                textStyle: Theme.headline
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Button {
                    objectName: "confirmClear"
                    Layout.fillWidth: true
                    text: "مسح"
                    font: Theme.headline
                    palette.buttonText: Theme.white
                    background: Rectangle {
                        radius: 10
                        color: Theme.destructive
                    }
                    onClicked: {
                        clearDialog.close()
                        screenState.clearCache()
                    }
                    Accessible.onPressAction: clicked()
                }
                Button {
                    objectName: "cancelClear"
                    Layout.fillWidth: true
                    text: "إلغاء"
                    font: Theme.body
                    palette.buttonText: Theme.accent
                    background: Rectangle {
                        radius: 10
                        color: Theme.withOpacity(Theme.textSecondary, 0.15)
                    }
                    onClicked: clearDialog.close()
                    Accessible.onPressAction: clicked()
                }
            }
        }
    }

    // While a switch started here is under way: the screen is covered and blocked.
    Rectangle {
        objectName: "switchingOverlay"
        anchors.fill: parent
        visible: screenState.switching
        color: Theme.black(0.25)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
        }
        Rectangle {
            anchors.centerIn: parent
            width: switchColumn.implicitWidth + 48
            height: switchColumn.implicitHeight + 48
            radius: 16
            color: Theme.material

            Column {
                id: switchColumn

                anchors.centerIn: parent
                spacing: 12

                Spinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.white
                }
                StyledText {
                    text: "جارٍ تبديل الخادم…"
                    textStyle: Theme.subheadline
                    weight: Font.DemiBold
                    color: Theme.white
                }
            }
        }
    }
}
