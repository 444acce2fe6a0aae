pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Core
import Kavo.UI

// The films tab's page: the films of the chosen category matching the search, as posters;
// tapping one opens its detail screen.
CatalogPage {
    id: root

    readonly property BrowseFilter filter: filter
    readonly property alias grid: grid

    // A film was chosen: its record, with the fields the detail screen shows.
    signal openMovie(var movie)

    // The one film a detail screen shows, copied out of the grid's row: the row goes away
    // when the list is filtered again.
    function record(row: var): var {
        return {
            id: row.id, name: row.name, icon: row.icon, rating: row.rating, plot: row.plot,
            genre: row.genre, cast: row.cast, director: row.director,
            releaseDate: row.releaseDate, durationMinutes: row.durationMinutes,
            categoryName: row.categoryName
        }
    }

    title: "أفلام"
    subtitle: BrowseRules.countText(filter.count, "فيلم")
    categories: filter.categories
    searchPrompt: "ابحث عن فيلم"
    isEmpty: filter.count === 0
    emptyIcon: "film"
    emptyTitle: "لا توجد أفلام مطابقة"
    loading: LibraryViewModel.phase.kind === LoadPhase.Loading
    errorMessage: LibraryViewModel.phase.kind === LoadPhase.Failed ? LibraryViewModel.phase.message : ""
    trailing: SortMenu {
        id: sortMenu
    }
    onRetry: LibraryViewModel.requestRetry()

    BrowseFilter {
        id: filter

        library: LibraryViewModel
        kind: ContentKind.Movie
        category: root.category === undefined || root.category === null ? "" : root.category
        sort: sortMenu.selection
        search: root.search
    }

    ContentGrid {
        id: grid

        anchors.fill: parent
        model: filter.items
        density: GridDensity.Posters
        gap: 14
        delegate: PosterCard {
            required property var model

            width: grid.itemWidth
            title: model.name
            imageURL: model.icon
            rating: model.rating
            kind: ContentKind.Movie
            contentID: model.id
            onClicked: root.openMovie(root.record(model))
        }
    }
}
