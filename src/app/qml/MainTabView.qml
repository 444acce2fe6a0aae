pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.App
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The five tabs, the update banner above them or the offline notice over them, and the
// promotional reminder.
// Rebuilt whenever the catalogue becomes ready again, so its state starts afresh.
Item {
    id: root

    property int initialTab: 0
    property alias currentTab: tabBar.currentIndex
    // The update banner was closed; only until the tabs are rebuilt.
    property bool updateDismissed: false
    // What the tabs ask to play; the window shows the player over everything.
    required property PlayerPresenter presenter

    readonly property var tabs: [
        { label: "الرئيسية", symbol: "house.fill" },
        { label: "البث المباشر", symbol: "tv.fill" },
        { label: "أفلام", symbol: "film.fill" },
        { label: "مسلسلات", symbol: "play.tv.fill" },
        { label: "الإعدادات", symbol: "gearshape.fill" }
    ]

    // A film or series chosen outside its own tab (home, favourites, history) opens in its
    // tab, over that tab's list; one no longer in the catalogue opens nothing.
    function openMovie(movieID: double): void {
        const movie = LibraryViewModel.movieRecord(movieID)
        if (movie.id === undefined)
            return
        movie.categoryName = LibraryViewModel.categoryName(ContentKind.Movie, movie.categoryID ?? "")
        // Showing the tab makes its page when it is not made yet.
        tabBar.currentIndex = 2
        const stack = moviesTab.item as BrowseStack
        stack.openMovie(movie)
    }
    function openSeries(seriesID: double): void {
        const series = LibraryViewModel.seriesRecord(seriesID)
        if (series.id === undefined)
            return
        series.categoryName = LibraryViewModel.categoryName(ContentKind.Series,
                                                            series.categoryID ?? "")
        tabBar.currentIndex = 3
        const stack = seriesTab.item as BrowseStack
        stack.openSeries(series)
    }

    // The pages are made only once the window shows the tabs, the chosen tab's first so that
    // the first frame waits for one page only; the others follow in the background soon after
    // (or at the first change of tab), so that switching to them later is immediate.
    property bool allPagesWanted: false

    Timer {
        interval: 400
        running: true
        onTriggered: root.allPagesWanted = true
    }
    Connections {
        target: tabBar

        function onCurrentIndexChanged() {
            root.allPagesWanted = true
            // The keyboard must not stay in a page that went out of sight: it goes to the
            // chosen tab's button.
            if (!FocusChain.within(root.Window.activeFocusItem, tabBar))
                tabBar.itemAt(tabBar.currentIndex)?.forceActiveFocus(Qt.ShortcutFocusReason)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UpdateBanner {
            Layout.fillWidth: true
            visible: AppControl.updateAvailable && !root.updateDismissed
            message: AppControl.config ? AppControl.config.app.updateMessage : ""
            link: AppControl.updateLink
            onClose: root.updateDismissed = true
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabBar.currentIndex

            // One page per tab, in the tabs' order.
            LazyPage {
                id: home

                shown: tabBar.currentIndex === 0
                wanted: root.allPagesWanted
                page: Component {
                    HomeView {
                        presenter: root.presenter
                        onOpenMovie: movieID => root.openMovie(movieID)
                        onOpenSeries: seriesID => root.openSeries(seriesID)
                    }
                }
            }
            LazyPage {
                id: liveTab

                shown: tabBar.currentIndex === 1
                wanted: root.allPagesWanted
                page: Component {
                    BrowseStack {
                        id: liveStack

                        presenter: root.presenter
                        initialItem: LiveTVView {
                            presenter: liveStack.presenter
                            onOpenGuide: (channelID, channelName) => liveStack.openGuide(channelID, channelName)
                        }
                    }
                }
            }
            LazyPage {
                id: moviesTab

                shown: tabBar.currentIndex === 2
                wanted: root.allPagesWanted
                page: Component {
                    BrowseStack {
                        id: moviesStack

                        presenter: root.presenter
                        initialItem: MoviesView {
                            onOpenMovie: movie => moviesStack.openMovie(movie)
                        }
                    }
                }
            }
            LazyPage {
                id: seriesTab

                shown: tabBar.currentIndex === 3
                wanted: root.allPagesWanted
                page: Component {
                    BrowseStack {
                        id: seriesStack

                        presenter: root.presenter
                        initialItem: SeriesView {
                            onOpenSeries: series => seriesStack.openSeries(series)
                        }
                    }
                }
            }
            LazyPage {
                id: settingsTab

                shown: tabBar.currentIndex === 4
                wanted: root.allPagesWanted
                page: Component {
                    SettingsView {
                        presenter: root.presenter
                        onOpenMovie: movieID => root.openMovie(movieID)
                        onOpenSeries: seriesID => root.openSeries(seriesID)
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.stroke
        }
        TabBar {
            id: tabBar

            Layout.fillWidth: true
            currentIndex: root.initialTab
            background: Rectangle {
                color: Theme.surface
            }

            Repeater {
                model: root.tabs

                TabButton {
                    id: tab

                    required property var modelData
                    required property int index

                    text: modelData.label
                    implicitHeight: 56
                    focusPolicy: Qt.StrongFocus
                    contentItem: Column {
                        spacing: 3

                        Symbol {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tab.modelData.symbol
                            size: 24
                            color: tab.checked ? Theme.accent : Theme.textSecondary
                        }
                        StyledText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.text
                            textStyle: Theme.caption2
                            weight: tab.checked ? Font.DemiBold : Font.Normal
                            color: tab.checked ? Theme.accent : Theme.textSecondary
                            Accessible.ignored: true
                        }
                    }
                    background: Rectangle {
                        color: tab.visualFocus ? Theme.withOpacity(Theme.accent, 0.10) : Theme.clear

                        // The keyboard's tab: a tint alone is hard to see on the bar.
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 4
                            visible: tab.visualFocus
                            radius: 10
                            color: Theme.clear
                            border.width: 2
                            border.color: Theme.accent
                        }
                    }
                    // A tab is chosen, not toggled: pressing the chosen one keeps it.
                    function choose(): void {
                        tabBar.setCurrentIndex(tab.index)
                    }

                    Accessible.name: text
                    Accessible.onPressAction: choose()
                    Keys.onReturnPressed: choose()
                    Keys.onEnterPressed: choose()
                }
            }
        }
    }

    // At most one banner: the update (in the column above, taking its own room so the page's
    // header stays in view) hides the offline notice until closed.
    CachedBanner {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        z: 1
        visible: LibraryViewModel.usingCachedData && !(AppControl.updateAvailable && !root.updateDismissed)
    }

    PromoReminder {
        id: promo

        appControl: AppControl
        held: root.presenter.presenting
    }
    PromoAlert {
        reminder: promo
    }

    // Ctrl+F puts the typing into the current tab's search field.
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: {
            if (tabBar.currentIndex === 0) {
                (home.item as HomeView)?.focusSearch()
                return
            }
            const browse = [liveTab, moviesTab, seriesTab][tabBar.currentIndex - 1]
            const page = (browse?.item as BrowseStack)?.currentItem as CatalogPage
            page?.header.searchField.field.forceActiveFocus(Qt.ShortcutFocusReason)
        }
    }

    Repeater {
        model: root.tabs.length

        Item {
            id: shortcutHolder

            required property int index

            Shortcut {
                sequence: "Ctrl+" + (shortcutHolder.index + 1)
                onActivated: tabBar.currentIndex = shortcutHolder.index
            }
        }
    }
}
