pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Core
import Kavo.UI

// The series tab's page: the series of the chosen category matching the search, as posters;
// tapping one opens its detail screen.
CatalogPage {
    id: root

    readonly property BrowseFilter filter: filter
    readonly property alias grid: grid

    // A series was chosen: its record, with the fields the detail screen shows.
    signal openSeries(var series)

    // The one series a detail screen shows, copied out of the grid's row: the row goes away
    // when the list is filtered again.
    function record(row: var): var {
        return {
            id: row.id, name: row.name, cover: row.cover, rating: row.rating, plot: row.plot,
            genre: row.genre, cast: row.cast, director: row.director,
            releaseDate: row.releaseDate, categoryName: row.categoryName
        }
    }

    title: "مسلسلات"
    subtitle: BrowseRules.countText(filter.count, "مسلسل")
    categories: filter.categories
    searchPrompt: "ابحث عن مسلسل"
    isEmpty: filter.count === 0
    emptyIcon: "play.tv"
    emptyTitle: "لا توجد مسلسلات مطابقة"
    loading: LibraryViewModel.phase.kind === LoadPhase.Loading
    errorMessage: LibraryViewModel.phase.kind === LoadPhase.Failed ? LibraryViewModel.phase.message : ""
    trailing: SortMenu {
        id: sortMenu
    }
    onRetry: LibraryViewModel.requestRetry()

    BrowseFilter {
        id: filter

        library: LibraryViewModel
        kind: ContentKind.Series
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
            imageURL: model.cover
            rating: model.rating
            kind: ContentKind.Series
            contentID: model.id
            onClicked: root.openSeries(root.record(model))
        }
    }
}
