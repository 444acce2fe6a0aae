pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The first tab: a greeting, one search over channels, films and series, and otherwise the
// rows (continue watching, live channels, featured films, newest series). Channels play in
// the presenter's player; films and series are handed to whoever opens their details.
Rectangle {
    id: root

    property PlayerPresenter presenter

    readonly property alias searchField: header.searchField
    readonly property alias greeting: greeting
    readonly property alias search: globalSearch
    readonly property alias continueWatching: continueModel
    readonly property alias favoritesView: favorites
    readonly property real cardWidth: ScreenRules.rowCardWidth(width)

    signal openMovie(double movieID)
    signal openSeries(double seriesID)

    // Puts the typing into the search field.
    function focusSearch() {
        header.searchField.field.forceActiveFocus()
    }
    function showFavorites() {
        favoritesSheet.open()
    }
    // Plays a channel; one without an address still opens the player, on an empty page.
    function playChannel(channelID: double, name: string) {
        const url = LibraryViewModel.liveURL(channelID)
        const address = url.toString().length > 0 ? url : "about:blank"
        if (root.presenter)
            root.presenter.present(name, address, ContentKind.Live, channelID)
    }

    color: Theme.background

    HomeGreeting {
        id: greeting
    }
    GlobalSearch {
        id: globalSearch

        library: LibraryViewModel
        search: header.search
    }
    WatchedListModel {
        id: continueModel

        library: LibraryViewModel
        selection: WatchedListModel.ContinueWatching
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppHeader {
            id: header

            Layout.fillWidth: true
            title: greeting.title
            subtitle: greeting.subtitle
            searchPrompt: "ابحث في كل المحتوى"
            trailing: AppBarButton {
                objectName: "favoritesButton"
                systemImage: "heart.fill"
                label: "المفضلة"
                onClicked: root.showFavorites()
            }
        }
        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: content.height + 56
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            // Scrolling puts the typing away.
            onMovementStarted: forceActiveFocus()

            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
                Accessible.name: "شريط التمرير"
            }

            Column {
                id: content

                y: 28
                width: scroller.width
                spacing: 28

                HomeRow {
                    objectName: "continueRow"
                    visible: globalSearch.query.length === 0 && continueModel.count > 0
                    width: content.width
                    title: "تابع المشاهدة"
                    model: continueModel
                    rowHeight: root.cardWidth * 3 / 2 + 8 + 24
                    delegate: ContinueCard {
                        required title
                        required imageURL
                        required kind
                        required contentID
                        required fraction

                        width: root.cardWidth
                        onClicked: kind === ContentKind.Series ? root.openSeries(contentID)
                                                               : root.openMovie(contentID)
                    }
                }
                HomeRow {
                    objectName: "channelRow"
                    visible: globalSearch.query.length === 0
                    width: content.width
                    title: "قنوات مباشرة"
                    model: LibraryViewModel.featuredChannelModel
                    rowHeight: 100 + 8 + 20
                    delegate: ChannelTile {
                        required property var model

                        name: model.name
                        logo: model.icon
                        onClicked: root.playChannel(model.id, model.name)
                    }
                }
                HomeRow {
                    objectName: "movieRow"
                    visible: globalSearch.query.length === 0
                    width: content.width
                    title: "أفلام مميزة"
                    model: LibraryViewModel.featuredMovieModel
                    rowHeight: root.cardWidth * 3 / 2 + 8 + 24
                    delegate: PosterCard {
                        required property var model

                        width: root.cardWidth
                        title: model.name
                        imageURL: model.icon
                        rating: model.rating
                        kind: ContentKind.Movie
                        contentID: model.id
                        onClicked: root.openMovie(model.id)
                    }
                }
                HomeRow {
                    objectName: "seriesRow"
                    visible: globalSearch.query.length === 0
                    width: content.width
                    title: "أحدث المسلسلات"
                    model: LibraryViewModel.featuredSeriesModel
                    rowHeight: root.cardWidth * 3 / 2 + 8 + 24
                    delegate: PosterCard {
                        required property var model

                        width: root.cardWidth
                        title: model.name
                        imageURL: model.cover
                        rating: model.rating
                        kind: ContentKind.Series
                        contentID: model.id
                        onClicked: root.openSeries(model.id)
                    }
                }
                SearchResults {
                    objectName: "searchResults"
                    visible: globalSearch.query.length > 0
                    width: content.width
                    search: globalSearch
                    onPlayChannel: (channelID, name) => root.playChannel(channelID, name)
                    onOpenMovie: movieID => root.openMovie(movieID)
                    onOpenSeries: seriesID => root.openSeries(seriesID)
                }
            }
        }
    }

    // The favourites sheet, closed with "تم".
    Popup {
        id: favoritesSheet

        objectName: "favoritesSheet"
        parent: root
        width: root.width
        height: root.height
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        background: Rectangle {
            color: Theme.background
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 52
                color: Theme.surface

                AbstractButton {
                    id: doneButton

                    objectName: "doneButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 56
                    implicitHeight: 40
                    focusPolicy: Qt.StrongFocus
                    text: "تم"
                    contentItem: StyledText {
                        text: doneButton.text
                        textStyle: Theme.body
                        weight: Font.DemiBold
                        color: Theme.accent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                    background: null
                    onClicked: favoritesSheet.close()

                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: clicked()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
                StyledText {
                    anchors.centerIn: parent
                    text: "المفضلة"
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
            FavoritesView {
                id: favorites

                Layout.fillWidth: true
                Layout.fillHeight: true
                presenter: root.presenter
                onOpenMovie: movieID => {
                    favoritesSheet.close()
                    root.openMovie(movieID)
                }
                onOpenSeries: seriesID => {
                    favoritesSheet.close()
                    root.openSeries(seriesID)
                }
            }
        }
        // Each presentation starts on the channels.
        onAboutToShow: favorites.segment = ContentKind.Live
    }
}
