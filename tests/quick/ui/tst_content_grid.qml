pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core
import Kavo.UI

// The grid over the library's real film list: its columns follow its width, its items sit
// inside the insets right to left, and only the cells in sight are made.
TestCase {
    id: testCase

    name: "ContentGrid"
    visible: true
    width: 1000
    height: 700
    when: windowShown

    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }

    Component {
        id: posterGrid

        ContentGrid {
            id: grid

            height: testCase.height
            density: GridDensity.Posters
            gap: 14
            model: LibraryViewModel.movieModel
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            delegate: PosterCard {
                required property var model
                required property string name
                required rating

                width: grid.itemWidth
                title: name
                imageURL: model.icon
                kind: ContentKind.Movie
                contentID: model.id
            }
        }
    }
    Component {
        id: rowGrid

        ContentGrid {
            id: grid

            height: testCase.height
            density: GridDensity.Rows
            gap: 14
            model: LibraryViewModel.liveChannelModel
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            delegate: ChannelCard {
                required property var model

                width: grid.itemWidth
                channel: model
            }
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind !== LoadPhase.Ready) {
            LibraryViewModel.requestStart()
            startSpy.wait(30000)
        }
        compare(LibraryViewModel.movieModel.count, 300)
    }

    function test_columnsFollowTheWidth_data(): var {
        return [
            { tag: "phone posters", component: posterGrid, width: 390, columns: 3, itemWidth: 110 },
            { tag: "phone rows", component: rowGrid, width: 390, columns: 1, itemWidth: 358 },
            { tag: "rows at 720", component: rowGrid, width: 720, columns: 1, itemWidth: 688 },
            { tag: "rows at 740", component: rowGrid, width: 740, columns: 2, itemWidth: 347 },
            { tag: "desktop posters", component: posterGrid, width: 1000, columns: 5, itemWidth: 182 },
        ]
    }

    function test_columnsFollowTheWidth(data: var): void {
        const grid = createTemporaryObject(data.component, testCase, { width: data.width })
        compare(grid.columns.count, data.columns)
        compare(grid.itemWidth, data.itemWidth)
        waitForRendering(grid)
        // Right to left: the first item at the right inset, the last of the row at the left.
        const first = grid.view.itemAtIndex(0)
        compare(first.width, data.itemWidth)
        fuzzyCompare(first.mapToItem(grid, first.width, 0).x, data.width - 16, 1)
        fuzzyCompare(first.mapToItem(grid, 0, 0).y, 14, 0.5)
        const last = grid.view.itemAtIndex(data.columns - 1)
        fuzzyCompare(last.mapToItem(grid, 0, 0).x, 16, 1)
        if (data.columns > 1) {
            const gap = first.mapToItem(grid, 0, 0).x - grid.view.itemAtIndex(1).mapToItem(grid, data.itemWidth, 0).x
            fuzzyCompare(gap, 14, 1)
        }
        // The next row one gap below the tallest item of this one.
        const below = grid.view.itemAtIndex(data.columns)
        compare(below.mapToItem(grid, 0, 0).y - first.mapToItem(grid, 0, 0).y,
                grid.itemHeight + 14)
        verify(first.implicitHeight <= grid.itemHeight)
        verify(first.implicitHeight > grid.itemHeight - 1)
    }

    function test_aNewWidthReflows(): void {
        const grid = createTemporaryObject(posterGrid, testCase, { width: 390 })
        compare(grid.columns.count, 3)
        grid.width = 740
        compare(grid.columns.count, 4)
        compare(grid.itemWidth, Math.floor((708 - 3 * 14) / 4))
        waitForRendering(grid)
        compare(grid.view.itemAtIndex(0).width, grid.itemWidth)
    }

    function test_onlyCellsInSightAreMade(): void {
        const grid = createTemporaryObject(posterGrid, testCase, { width: 390 })
        waitForRendering(grid)
        compare(grid.view.count, 300)
        let made = 0
        for (let i = 0; i < grid.view.count; ++i) {
            if (grid.view.itemAtIndex(i) !== null)
                ++made
        }
        verify(made > 6)
        verify(made < 60, made + " cells made for a window of about twelve")
    }
}
