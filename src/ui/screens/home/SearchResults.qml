pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The hits of the home search, kind by kind: channels as cards one under the other, films
// and series as poster grids. A query without hits says so.
Column {
    id: root

    required property GlobalSearch search

    readonly property gridColumns columns: ViewRules.gridColumns(width, GridDensity.Posters, 14)

    signal playChannel(double channelID, string name)
    signal openMovie(double movieID)
    signal openSeries(double seriesID)

    spacing: 28

    EmptyStateView {
        objectName: "noResults"
        visible: !root.search.hasResults
        width: root.width
        height: 260
        icon: "magnifyingglass"
        title: "لا توجد نتائج لـ \"" + root.search.query + "\""
    }
    Column {
        objectName: "channelHits"
        visible: root.search.channels.count > 0
        x: 16
        width: root.width - 32
        spacing: 14

        SectionHeader {
            width: parent.width
            title: "قنوات"
        }
        Repeater {
            model: root.search.channels

            ChannelCard {
                required property var model

                width: root.width - 32
                channel: model
                onClicked: root.playChannel(model.id, model.name)
            }
        }
    }
    Column {
        objectName: "movieHits"
        visible: root.search.movies.count > 0
        width: root.width
        spacing: 14

        SectionHeader {
            x: 16
            width: parent.width - 32
            title: "أفلام"
        }
        Grid {
            x: 16
            columns: root.columns.count
            columnSpacing: 14
            rowSpacing: 14

            Repeater {
                model: root.search.movies

                PosterCard {
                    required property var model

                    width: root.columns.cellWidth
                    title: model.name
                    imageURL: model.icon
                    rating: model.rating
                    kind: ContentKind.Movie
                    contentID: model.id
                    onClicked: root.openMovie(model.id)
                }
            }
        }
    }
    Column {
        objectName: "seriesHits"
        visible: root.search.series.count > 0
        width: root.width
        spacing: 14

        SectionHeader {
            x: 16
            width: parent.width - 32
            title: "مسلسلات"
        }
        Grid {
            x: 16
            columns: root.columns.count
            columnSpacing: 14
            rowSpacing: 14

            Repeater {
                model: root.search.series

                PosterCard {
                    required property var model

                    width: root.columns.cellWidth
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
