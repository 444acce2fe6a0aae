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

    // The strip between two other controls, as on a page.
    Component {
        id: stripBetweenComponent

        Column {
            readonly property alias before: before
            readonly property alias strip: strip
            readonly property alias after: after

            width: testCase.width
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            TextInput {
                id: before

                width: 100
                activeFocusOnTab: true
            }
            CategoryChips {
                id: strip

                width: parent.width
            }
            TextInput {
                id: after

                width: 100
                activeFocusOnTab: true
            }
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind !== LoadPhase.Ready) {
            LibraryViewModel.requestStart()
            startSpy.wait(30000)
        }
        verify(LibraryViewModel.movieCategoryModel.count > 3)
    }

    // The chips in order: "الكل" first, then the categories (those made).
    function chips(strip: var): var {
        const found = [strip.allChip]
        for (let i = 0; i < strip.view.count; ++i)
            found.push(strip.view.itemAtIndex(i))
        return found
    }

    // "الكل" at the leading edge, the right-hand one, inset 16 (to within the list's fraction
    // of a pixel).
    function atTheStart(strip: var): bool {
        const all = strip.allChip
        return Math.abs(all.mapToItem(strip, all.width, 0).x - (strip.width - 16)) < 0.5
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

    // A new strip shows "الكل" chosen from its first frame, not fading into it.
    function test_allIsShownChosenAtOnce(): void {
        const strip = createTemporaryObject(chipsComponent, testCase,
                                            { categories: LibraryViewModel.movieCategoryModel })
        waitForRendering(strip)
        const all = strip.allChip
        const at = all.mapToItem(null, all.width - 12, all.height / 2)
        const pixel = grabImage(testCase).pixel(Math.round(at.x), Math.round(at.y))
        verify(pixel.b > pixel.r + 0.3, "the accent fill under the chip's text, not " + pixel)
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
        tryVerify(() => atTheStart(strip))
        verify(strip.view.contentWidth > strip.width, "the strip is wider than the window")

        // Scrolled away, the strip comes back to the start when the number of categories
        // changes.
        for (let i = 0; i < 10; ++i)
            mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
        tryVerify(() => all.mapToItem(strip, all.width, 0).x > strip.width + 100)
        // (Every list of the test panel has as many categories, so the list goes and comes.)
        strip.categories = []
        strip.categories = LibraryViewModel.liveCategoryModel
        tryVerify(() => atTheStart(strip))
        compare(strip.view.count, LibraryViewModel.liveCategoryModel.count)
    }

    function test_wheelScrollsTheStrip(): void {
        const strip = createTemporaryObject(chipsComponent, testCase,
                                            { categories: LibraryViewModel.movieCategoryModel })
        waitForRendering(strip)
        const all = strip.allChip
        tryVerify(() => atTheStart(strip))
        mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
        tryVerify(() => all.mapToItem(strip, all.width, 0).x > strip.width - 16 + 20,
                  1000, "turning the wheel down moves the strip on")
    }

    Component {
        id: listModelComponent
        ListModel {}
    }

    // Many categories, as real panels have.
    function manyCategories(count: int): var {
        const list = createTemporaryObject(listModelComponent, testCase)
        for (let i = 0; i < count; ++i)
            list.append({ id: 1000 + i, name: "فئة " + i })
        return list
    }

    function test_onlyTheChipsInSightAreMade(): void {
        const strip = createTemporaryObject(chipsComponent, testCase,
                                            { categories: manyCategories(400) })
        waitForRendering(strip)
        compare(strip.view.count, 400)
        let made = 0
        const children = strip.view.contentItem.children
        for (let i = 0; i < children.length; ++i)
            if (String(children[i].text).startsWith("فئة "))
                ++made
        verify(made > 0 && made < 40, made + " chips made")
    }

    function test_tabAndArrowsGoAlongTheStrip(): void {
        const strip = createTemporaryObject(chipsComponent, testCase,
                                            { categories: manyCategories(60) })
        waitForRendering(strip)
        strip.allChip.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(strip.view.itemAtIndex(0).activeFocus)
        // Right to left the next chip is on the left.
        keyClick(Qt.Key_Left)
        verify(strip.view.itemAtIndex(1).activeFocus)
        keyClick(Qt.Key_Right)
        verify(strip.view.itemAtIndex(0).activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(strip.allChip.activeFocus)
        // An arrow stops at the end.
        keyClick(Qt.Key_Right)
        verify(strip.allChip.activeFocus)

        // Far along, the chip with the keyboard is brought into sight and answers Return.
        for (let i = 0; i < 45; ++i)
            keyClick(Qt.Key_Tab)
        const chip = strip.view.itemAtIndex(44)
        verify(chip && chip.activeFocus)
        const left = chip.mapToItem(strip, 0, 0).x
        verify(left > -0.5 && left + chip.width < strip.width + 0.5, "the chip is in sight at " + left)
        keyClick(Qt.Key_Return)
        compare(strip.selection, 1044)
    }

    // Chips stand in the focus chain in the order they were made, which scrolling shuffles:
    // Tab still leaves the strip after the last chip and Shift+Tab before "الكل", and a chip
    // that takes the keyboard by either way is in sight.
    function test_tabLeavesTheStripAtEitherEnd(): void {
        const page = createTemporaryObject(stripBetweenComponent, testCase)
        const strip = page.strip
        strip.categories = manyCategories(12)
        waitForRendering(strip)
        strip.allChip.forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < 12; ++i) {
            keyClick(Qt.Key_Tab)
            // In sight with the strip's inset beside it, as at the ends.
            const chip = strip.view.itemAtIndex(i)
            const left = chip.mapToItem(strip, 0, 0).x
            verify(left > 16 - 0.5 && left + chip.width < strip.width - 16 + 0.5,
                   "chip " + i + " at " + left + " of " + strip.width)
        }
        verify(strip.view.itemAtIndex(11).activeFocus)
        keyClick(Qt.Key_Tab)
        verify(page.after.activeFocus, "after the last chip: " + testCase.Window.activeFocusItem)

        keyClick(Qt.Key_Backtab)
        const last = testCase.Window.activeFocusItem
        verify(last.parent === strip.view.contentItem || last === strip.allChip,
               "Shift+Tab goes back to a chip: " + last)
        const left = last.mapToItem(strip, 0, 0).x
        verify(left > -0.5 && left + last.width < strip.width + 0.5, "the chip is in sight at " + left)

        strip.allChip.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Backtab)
        verify(page.before.activeFocus, "before \"الكل\": " + testCase.Window.activeFocusItem)
    }
}
