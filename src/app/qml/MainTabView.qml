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
        tabBar.currentIndex = 2
        moviesTab.openMovie(movie)
    }
    function openSeries(seriesID: double): void {
        const series = LibraryViewModel.seriesRecord(seriesID)
        if (series.id === undefined)
            return
        series.categoryName = LibraryViewModel.categoryName(ContentKind.Series,
                                                            series.categoryID ?? "")
        tabBar.currentIndex = 3
        seriesTab.openSeries(series)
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
            HomeView {
                id: home

                presenter: root.presenter
                onOpenMovie: movieID => root.openMovie(movieID)
                onOpenSeries: seriesID => root.openSeries(seriesID)
            }
            BrowseStack {
                id: liveTab

                presenter: root.presenter
                initialItem: LiveTVView {
                    presenter: liveTab.presenter
                    onOpenGuide: (channelID, channelName) => liveTab.openGuide(channelID, channelName)
                }
            }
            BrowseStack {
                id: moviesTab

                presenter: root.presenter
                initialItem: MoviesView {
                    onOpenMovie: movie => moviesTab.openMovie(movie)
                }
            }
            BrowseStack {
                id: seriesTab

                presenter: root.presenter
                initialItem: SeriesView {
                    onOpenSeries: series => seriesTab.openSeries(series)
                }
            }
            SettingsView {
                presenter: root.presenter
                onOpenMovie: movieID => root.openMovie(movieID)
                onOpenSeries: seriesID => root.openSeries(seriesID)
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
                    }
                    Accessible.name: text
                    Accessible.onPressAction: clicked()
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
            if (tabBar.currentIndex === 0)
                home.focusSearch()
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
