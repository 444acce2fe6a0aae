pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core
import Kavo.UI

// The category strip over the library's real category lists, laid out right to left.
TestCase {
    id: testCase

    name: "CategoryChips"
    visible: true
    width: 390
    height: 120
    when: windowShown

    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }

    Component {
        id: chipsComponent

        CategoryChips {
            width: testCase.width
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind !== LoadPhase.Ready) {
            LibraryViewModel.requestStart()
            startSpy.wait(30000)
        }
        verify(LibraryViewModel.movieCategoryModel.count > 3)
    }

    // The chips in order: "الكل" first, then the categories.
    function chips(strip: var): var {
        const found = [strip.allChip]
        for (let i = 0; i < strip.chips.count; ++i)
            found.push(strip.chips.itemAt(i))
        return found
    }

    function test_withoutCategoriesOnlyAllIsShownAndSelected(): void {
        const strip = createTemporaryObject(chipsComponent, testCase, { categories: [] })
        waitForRendering(strip)
        const shown = chips(strip)
        compare(shown.length, 1)
        compare(shown[0].text, "الكل")
        verify(shown[0].selected)
        verify(strip.allSelected)
    }

    function test_choosingAChipSetsTheSelection(): void {
        const model = LibraryViewModel.movieCategoryModel
        const strip = createTemporaryObject(chipsComponent, testCase, { categories: model })
        waitForRendering(strip)
        const shown = chips(strip)
        verify(shown.length > 2)
        compare(shown[0].text, "الكل")
        compare(shown[1].text, shown[1].model.name)
        verify(shown[0].selected)
        verify(!shown[1].selected)

        mouseClick(shown[1])
        compare(strip.selection, shown[1].model.id)
        verify(shown[1].selected)
        verify(!shown[0].selected)
        verify(!shown[2].selected)

        // By the keyboard as well as by the screen reader's press action.
        shown[2].forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(strip.selection, shown[2].model.id)

        mouseClick(shown[0])
        compare(strip.selection, undefined)
        verify(shown[0].selected)
        verify(!shown[2].selected)

        // The owner's value shows as the selection.
        strip.selection = shown[1].model.id
        verify(shown[1].selected)
        strip.selection = null
        verify(shown[0].selected)
    }

    function test_startsAtTheAllChipOnTheRight(): void {
        const strip = createTemporaryObject(chipsComponent, testCase,
                                            { categories: LibraryViewModel.movieCategoryModel })
        waitForRendering(strip)
        const all = strip.allChip
        // Right to left: the leading edge is the right-hand one, inset 16.
        tryVerify(() => all.mapToItem(strip, all.width, 0).x === strip.width - 16)
        verify(strip.view.contentWidth > strip.width, "the strip is wider than the window")

        // Scrolled away, the strip comes back to the start when the number of categories
        // changes.
        for (let i = 0; i < 10; ++i)
            mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
        tryVerify(() => all.mapToItem(strip, all.width, 0).x > strip.width + 100)
        // (Every list of the test panel has as many categories, so the list goes and comes.)
        strip.categories = []
        strip.categories = LibraryViewModel.liveCategoryModel
        tryVerify(() => all.mapToItem(strip, all.width, 0).x === strip.width - 16)
        compare(strip.chips.count, LibraryViewModel.liveCategoryModel.count)
    }

    function test_wheelScrollsTheStrip(): void {
        const strip = createTemporaryObject(chipsComponent, testCase,
                                            { categories: LibraryViewModel.movieCategoryModel })
        waitForRendering(strip)
        const all = strip.allChip
        tryVerify(() => all.mapToItem(strip, all.width, 0).x === strip.width - 16)
        mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
        tryVerify(() => all.mapToItem(strip, all.width, 0).x > strip.width - 16 + 20,
                  1000, "turning the wheel down moves the strip on")
    }
}
