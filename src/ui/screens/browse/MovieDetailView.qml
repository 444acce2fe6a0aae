pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A film: its artwork, rating and favourite heart, the play button, the plot and the facts.
DetailPage {
    id: root

    // The film: id, name, icon, rating, plot, genre, cast, director, releaseDate,
    // durationMinutes and categoryName, each undefined when absent.
    required property var movie
    required property PlayerPresenter presenter

    readonly property alias playButton: playButton

    // Plays the film; the presenter ignores a film without a stream address.
    function play(): void {
        root.presenter.present(root.movie.name, LibraryViewModel.movieURL(root.movie.id),
                               ContentKind.Movie, root.movie.id, root.movie.icon ?? "")
    }

    title: movie.name
    imageURL: movie.icon
    rating: movie.rating
    subtitle: BrowseRules.heroSubtitle(movie.genre, movie.releaseDate)
    kind: ContentKind.Movie
    contentID: movie.id

    PrimaryButton {
        id: playButton

        fullWidth: true
        text: "تشغيل الآن"
        symbol: "play.fill"
        onClicked: root.play()
    }
    StyledText {
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.movie.plot ?? ""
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
            value: BrowseRules.categoryText(root.movie.categoryName ?? "")
        }
        MetaRow {
            Layout.fillWidth: true
            label: "النوع"
            value: root.movie.genre
        }
        MetaRow {
            Layout.fillWidth: true
            label: "البطولة"
            value: root.movie.cast
        }
        MetaRow {
            Layout.fillWidth: true
            label: "الإخراج"
            value: root.movie.director
        }
        MetaRow {
            objectName: "durationRow"
            Layout.fillWidth: true
            label: "المدة"
            value: BrowseRules.filmDurationText(root.movie.durationMinutes)
        }
    }
}
