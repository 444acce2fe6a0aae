pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The favourite channels, films or series, one kind at a time. The lists are the library's
// own, so unmarking an item takes it off at once. Channels play in the presenter's player;
// films and series are handed on.
Rectangle {
    id: root

    property PlayerPresenter presenter
    property int segment: ContentKind.Live

    readonly property var segments: [
        { kind: ContentKind.Live, label: "القنوات", empty: "لا توجد قنوات مفضلة" },
        { kind: ContentKind.Movie, label: "الأفلام", empty: "لا توجد أفلام مفضلة" },
        { kind: ContentKind.Series, label: "المسلسلات", empty: "لا توجد مسلسلات مفضلة" }
    ]
    readonly property CatalogListModel currentList: segment === ContentKind.Movie
                                                    ? LibraryViewModel.favoriteMovieModel
                                                    : segment === ContentKind.Series
                                                      ? LibraryViewModel.favoriteSeriesModel
                                                      : LibraryViewModel.favoriteChannelModel

    signal openMovie(double movieID)
    signal openSeries(double seriesID)

    // Plays the favourite channel at a row, unless no address can be made for it; the player
    // then zaps through the favourites.
    function playChannel(row: int) {
        if (root.presenter)
            root.presenter.presentChannel(LibraryViewModel.favoriteChannelModel, row)
    }

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The segmented control.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            implicitHeight: 36
            radius: 9
            color: Theme.withOpacity(Theme.textSecondary, 0.15)

            RowLayout {
                anchors.fill: parent
                anchors.margins: 2
                spacing: 2

                Repeater {
                    model: root.segments

                    AbstractButton {
                        id: segmentButton

                        required property var modelData

                        objectName: "segment" + modelData.kind
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        checkable: true
                        checked: root.segment === modelData.kind
                        focusPolicy: Qt.StrongFocus
                        text: modelData.label
                        contentItem: StyledText {
                            text: segmentButton.text
                            textStyle: Theme.footnote
                            weight: segmentButton.checked ? Font.DemiBold : Font.Normal
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.ignored: true
                        }
                        background: Rectangle {
                            radius: 7
                            color: segmentButton.checked ? Theme.surface : Theme.clear
                            border.width: segmentButton.visualFocus ? 2 : 0
                            border.color: Theme.accent
                        }
                        onClicked: root.segment = modelData.kind

                        Accessible.role: Accessible.PageTab
                        Accessible.name: text
                        Accessible.onPressAction: clicked()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyStateView {
                objectName: "emptyFavorites"
                anchors.fill: parent
                visible: root.currentList.count === 0
                icon: "heart"
                title: root.segments.find(entry => entry.kind === root.segment).empty
            }
            ContentGrid {
                id: channelGrid

                objectName: "channelGrid"
                anchors.fill: parent
                visible: root.segment === ContentKind.Live && LibraryViewModel.favoriteChannelModel.count > 0
                density: GridDensity.Rows
                gap: 14
                model: LibraryViewModel.favoriteChannelModel
                delegate: ChannelCard {
                    required property var model

                    width: channelGrid.itemWidth
                    channel: model
                    onClicked: root.playChannel(model.index)
                }

            }
            ContentGrid {
                id: movieGrid

                objectName: "movieGrid"
                anchors.fill: parent
                visible: root.segment === ContentKind.Movie && LibraryViewModel.favoriteMovieModel.count > 0
                density: GridDensity.Posters
                gap: 14
                model: LibraryViewModel.favoriteMovieModel
                delegate: PosterCard {
                    required property var model

                    width: movieGrid.itemWidth
                    title: model.name
                    imageURL: model.icon
                    rating: model.rating
                    kind: ContentKind.Movie
                    contentID: model.id
                    onClicked: root.openMovie(model.id)
                }
            }
            ContentGrid {
                id: seriesGrid

                objectName: "seriesGrid"
                anchors.fill: parent
                visible: root.segment === ContentKind.Series && LibraryViewModel.favoriteSeriesModel.count > 0
                density: GridDensity.Posters
                gap: 14
                model: LibraryViewModel.favoriteSeriesModel
                delegate: PosterCard {
                    required property var model

                    width: seriesGrid.itemWidth
                    title: model.name
                    imageURL: model.cover
                    rating: model.rating
                    kind: ContentKind.Series
                    contentID: model.id
                    onClicked: root.openSeries(model.id)
                }
            }
        }
    }
}
