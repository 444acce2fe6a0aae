pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// A series whose details the panel fails to give: the episodes section tells why, in place
// of the list, and the artwork, plot and facts stay.
TestCase {
    id: testCase

    name: "SeriesFailure"
    visible: true
    width: 1280
    height: 800
    when: windowShown

    readonly property int timeout: 30000

    PlayerPresenter {
        id: player

        library: LibraryViewModel
    }
    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }
    SignalSpy {
        id: loads
        signalName: "loadFinished"
    }
    Component {
        id: seriesTab

        BrowseStack {
            id: stack

            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            presenter: player
            initialItem: SeriesView {
                onOpenSeries: series => stack.openSeries(series)
            }
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind !== LoadPhase.Ready) {
            LibraryViewModel.requestStart()
            startSpy.wait(timeout)
        }
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)
    }

    function cleanup(): void {
        Theme.forcedAppearance = -1
    }

    function test_the_failure_shows_in_place_of_the_episodes_data(): var {
        return [
            { tag: "wide-light", width: 1280, appearance: Appearance.Light },
            { tag: "narrow-dark", width: 480, appearance: Appearance.Dark },
        ]
    }

    function test_the_failure_shows_in_place_of_the_episodes(data: var): void {
        Theme.forcedAppearance = data.appearance
        const stack = createTemporaryObject(seriesTab, testCase, { width: data.width, height: 800 })
        const page = stack.currentItem
        tryVerify(() => page.filter.count > 0, timeout)
        tryVerify(() => page.grid.view.itemAtIndex(0) !== null)
        mouseClick(page.grid.view.itemAtIndex(0))
        tryCompare(stack, "busy", false)
        const detail = stack.currentItem
        tryCompare(detail.loader, "loading", false, timeout)

        const error = findChild(detail, "episodesError")
        verify(error.visible)
        verify(error.text.length > 0)
        compare(error.text, detail.loader.errorMessage)
        verify(!findChild(detail, "noEpisodes").visible)
        verify(!detail.episodeList.visible)
        verify(!detail.seasonMenu.visible)
        // The rest of the screen is the series'.
        compare(detail.title, page.grid.view.itemAtIndex(0).title)
        verify(detail.hero.visible && detail.hero.height > 0)

        // Shown again, it asks again, and fails the same way.
        loads.target = detail.loader
        loads.clear()
        stack.openSeries({ id: detail.contentID, name: detail.title })
        tryCompare(stack, "busy", false)
        stack.pop()
        tryCompare(stack, "busy", false)
        tryCompare(loads, "count", 1, timeout)
        tryCompare(detail.loader, "loading", false, timeout)
        verify(error.visible)

        waitForRendering(detail)
        const image = grabImage(stack)
        if (testEnvironment.screenshotDirectory.length > 0)
            image.save(testEnvironment.screenshotDirectory + "/detail-series-failed-" + data.tag + ".png")
    }
}
