pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Core
import Kavo.UI

// The live TV tab's page: the channels of the chosen category matching the search, as rows;
// tapping one plays it at once, and its menu (right click, menu key) plays it or opens its
// programme guide.
CatalogPage {
    id: root

    required property PlayerPresenter presenter

    readonly property BrowseFilter filter: filter
    readonly property alias grid: grid
    readonly property alias channelMenu: channelMenu
    // The row whose menu is open.
    property int menuRow: -1

    signal openGuide(double channelID, string channelName)

    // Plays the channel at a row of the visible list, which the player then zaps through; the
    // presenter ignores one without a stream address.
    function play(row: int): void {
        root.presenter.presentChannel(filter.items, row)
    }

    title: "البث المباشر"
    subtitle: BrowseRules.countText(filter.count, "قناة")
    categories: filter.categories
    searchPrompt: "ابحث عن قناة"
    isEmpty: filter.count === 0
    emptyIcon: "tv.slash"
    emptyTitle: "لا توجد قنوات مطابقة"
    loading: LibraryViewModel.phase.kind === LoadPhase.Loading
    errorMessage: LibraryViewModel.phase.kind === LoadPhase.Failed ? LibraryViewModel.phase.message : ""
    trailing: SortMenu {
        id: sortMenu
    }
    onRetry: LibraryViewModel.requestRetry()

    BrowseFilter {
        id: filter

        library: LibraryViewModel
        kind: ContentKind.Live
        category: root.category === undefined || root.category === null ? "" : root.category
        sort: sortMenu.selection
        search: root.search
    }

    ContentGrid {
        id: grid

        anchors.fill: parent
        model: filter.items
        density: GridDensity.Rows
        gap: 14
        delegate: ChannelCard {
            required property var model

            width: grid.itemWidth
            channel: model
            onClicked: root.play(model.index)
            onMenuRequested: position => {
                root.menuRow = model.index
                channelMenu.openFor(this, model.id, model.name, position)
            }
        }
    }

    ChannelMenu {
        id: channelMenu

        rightToLeft: root.LayoutMirroring.enabled
        // The list may have changed while the menu was open (a search finishing, a quiet
        // refresh): the channel is looked up again, and one no longer listed is not played.
        onPlayChosen: channelID => {
            const row = filter.items.rowOf(channelID, root.menuRow)
            if (row >= 0)
                root.play(row)
        }
        onGuideChosen: (channelID, channelName) => root.openGuide(channelID, channelName)
    }
}
