pragma ComponentBehavior: Bound

import QtQuick
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// Every played item the catalogue on screen holds, most recent first. Channels play at once
// in the presenter's player; films and series are handed on.
Rectangle {
    id: root

    property PlayerPresenter presenter
    readonly property alias history: historyModel

    signal openMovie(double movieID)
    signal openSeries(double seriesID)

    function playChannel(channelID: double, name: string) {
        const url = LibraryViewModel.liveURL(channelID)
        if (url.toString().length > 0 && root.presenter)
            root.presenter.present(name, url, ContentKind.Live, channelID)
    }

    color: Theme.background

    WatchedListModel {
        id: historyModel

        library: LibraryViewModel
        selection: WatchedListModel.History
    }

    EmptyStateView {
        objectName: "emptyHistory"
        anchors.fill: parent
        visible: historyModel.count === 0
        icon: "clock.arrow.circlepath"
        title: "لا يوجد سجل مشاهدة بعد"
    }
    ContentGrid {
        id: grid

        objectName: "historyGrid"
        anchors.fill: parent
        visible: historyModel.count > 0
        density: GridDensity.Rows
        gap: 14
        model: historyModel
        // A history row with its progress bar: a title, a badge and the bar beside the
        // 62-point picture, inset 12 above and below.
        itemHeight: 92
        delegate: HistoryRow {
            required title
            required imageURL
            required badge
            required fraction
            required kind
            required contentID

            width: grid.itemWidth
            height: grid.itemHeight
            onClicked: {
                if (kind === ContentKind.Live)
                    root.playChannel(contentID, title)
                else if (kind === ContentKind.Series)
                    root.openSeries(contentID)
                else
                    root.openMovie(contentID)
            }
        }
    }
}
