pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A series: its artwork, rating and favourite heart, the plot and the facts, then its
// episodes, asked of the panel each time the screen is shown, by season.
DetailPage {
    id: root

    // The series: id, name, cover, rating, plot, genre, cast, director, releaseDate and
    // categoryName, each undefined when absent.
    required property var series
    required property PlayerPresenter presenter

    readonly property SeriesDetailLoader loader: loader
    readonly property alias seasonMenu: seasonMenu
    readonly property alias episodeList: episodeList
    // The answer has seasons to list, and neither a request nor a failure stands before them.
    readonly property bool showsEpisodes: !loader.loading && loader.errorMessage.length === 0
                                          && loader.hasDetail && loader.seasons.count > 0

    // Plays an episode under the series' id, so that its history and resume are the series';
    // the presenter ignores an episode without a stream address.
    function play(episodeID: string, containerExtension: var, title: string): void {
        root.presenter.present(BrowseRules.episodePlayerTitle(root.series.name, title),
                               LibraryViewModel.episodeURL(episodeID, containerExtension ?? ""),
                               ContentKind.Series, root.series.id, root.series.cover ?? "")
    }

    title: series.name
    imageURL: series.cover
    rating: series.rating
    subtitle: BrowseRules.heroSubtitle(series.genre, series.releaseDate)
    kind: ContentKind.Series
    contentID: series.id

    // Shown again, on top of its stack: ask afresh. Also when its tab or the player had hidden
    // it, its place on the stack unchanged.
    StackView.onActivated: loader.load()
    onVisibleChanged: {
        if (visible && StackView.status === StackView.Active)
            loader.load()
    }

    SeriesDetailLoader {
        id: loader

        library: LibraryViewModel
        seriesID: root.series.id
    }

    StyledText {
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.series.plot ?? ""
        textStyle: Theme.body
        color: Theme.withOpacity(Theme.textPrimary, 0.85)
        wrapMode: Text.WordWrap
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        MetaRow {
            Layout.fillWidth: true
            label: "التصنيف"
            value: BrowseRules.categoryText(root.series.categoryName ?? "")
        }
        MetaRow {
            Layout.fillWidth: true
            label: "النوع"
            value: root.series.genre
        }
        MetaRow {
            Layout.fillWidth: true
            label: "البطولة"
            value: root.series.cast
        }
        MetaRow {
            Layout.fillWidth: true
            label: "الإخراج"
            value: root.series.director
        }
    }

    // The episodes, by the first state that holds: loading, failed, seasons, none.
    Spinner {
        objectName: "episodesSpinner"
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 16
        visible: loader.loading
    }
    StyledText {
        objectName: "episodesError"
        Layout.fillWidth: true
        visible: !loader.loading && loader.errorMessage.length > 0
        text: loader.errorMessage
        textStyle: Theme.footnote
        color: Theme.textSecondary
        wrapMode: Text.WordWrap
    }
    SeasonMenu {
        id: seasonMenu

        Layout.fillWidth: true
        visible: root.showsEpisodes && loader.seasons.count >= 2
        seasons: loader.seasons
        selectedSeason: loader.selectedSeason
        episodeCount: loader.episodes.count
        onChosen: season => loader.selectedSeason = season
    }
    ColumnLayout {
        id: episodeList

        Layout.fillWidth: true
        visible: root.showsEpisodes
        spacing: 10

        Repeater {
            model: loader.episodes

            EpisodeRow {
                required property var model

                objectName: "episodeRow"
                Layout.fillWidth: true
                episodeTitle: model.title
                episodeNumber: model.episodeNum
                durationSeconds: model.durationSeconds
                onClicked: root.play(model.id, model.containerExtension, shownTitle)
            }
        }
    }
    StyledText {
        objectName: "noEpisodes"
        Layout.fillWidth: true
        visible: !loader.loading && loader.errorMessage.length === 0 && !root.showsEpisodes
        text: "لا توجد حلقات متاحة لهذا المسلسل."
        textStyle: Theme.footnote
        color: Theme.textSecondary
        wrapMode: Text.WordWrap
    }
}
