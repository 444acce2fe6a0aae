pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The browse tabs and the detail screens over the real library and panel, right to left as
// the window shows them: searching and choosing a category narrow the grid, a film opens its
// screen whose heart and play button work, a channel plays, a series lists its seasons and
// episodes, and going back works from the screen, the keyboard and the mouse.
TestCase {
    id: testCase

    name: "Browse"
    visible: true
    width: 1280
    height: 800
    when: windowShown

    readonly property int timeout: 30000
    property int topmost: 0

    PlayerPresenter {
        id: player

        library: LibraryViewModel
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }
    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }

    // The series as the library lists them, to find one with a given trait.
    Instantiator {
        id: allSeries

        model: LibraryViewModel.seriesModel
        delegate: QtObject {
            required property var model
        }
    }

    Component {
        id: liveTab

        BrowseStack {
            id: stack

            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            presenter: player
            initialItem: LiveTVView {
                presenter: stack.presenter
            }
        }
    }
    Component {
        id: moviesTab

        BrowseStack {
            id: stack

            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            presenter: player
            initialItem: MoviesView {
                onOpenMovie: movie => stack.openMovie(movie)
            }
        }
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
    // What a visible list holds, row by row.
    Component {
        id: rows

        Instantiator {
            delegate: QtObject {
                required property string name
                required property var categoryID
            }
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind !== LoadPhase.Ready) {
            LibraryViewModel.requestStart()
            startSpy.wait(timeout)
        }
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)
        verify(LibraryViewModel.movieModel.count > 0)
    }

    function cleanup(): void {
        player.dismiss()
        Theme.forcedAppearance = -1
    }

    function make(component: Component, width: real, height: real): var {
        const stack = createTemporaryObject(component, testCase, { width: width, height: height })
        verify(stack)
        const page = stack.currentItem
        tryCompare(page.filter, "waitingForTyping", false)
        tryVerify(() => page.filter.count > 0, timeout)
        return stack
    }

    // An integer as the default locale writes it.
    function integer(value: int): string {
        return Number(value).toLocaleString(Qt.locale(), "f", 0)
    }

    function namesShown(page: var): var {
        const list = createTemporaryObject(rows, testCase, { model: page.filter.items })
        const names = []
        for (let i = 0; i < list.count; ++i)
            names.push(list.objectAt(i))
        return names
    }

    // Scrolls a detail screen until `item` is in sight.
    function reveal(page: var, item: var): void {
        const top = item.mapToItem(page.flickable.contentItem, 0, 0).y
        page.flickable.contentY = Math.max(0, Math.min(top - 100, page.flickable.contentHeight - page.flickable.height))
        waitForRendering(page)
    }

    // Every picture in sight has loaded or failed.
    function settled(view: var): bool {
        for (let i = 0; i < view.count; ++i) {
            const cell = view.itemAtIndex(i)
            const image = cell ? (findChild(cell, "poster") || findChild(cell, "logo")) : null
            if (image && !image.loaded && !image.failed)
                return false
        }
        return true
    }

    function save(item: var, name: string): void {
        // Over any other screen the test made.
        item.z = ++testCase.topmost
        waitForRendering(item)
        const image = grabImage(item)
        verify(image.width > 0)
        if (testEnvironment.screenshotDirectory.length > 0)
            image.save(testEnvironment.screenshotDirectory + "/" + name + ".png")
    }

    function test_a_tab_shows_the_whole_list_then_what_the_search_finds(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        compare(page.filter.count, LibraryViewModel.movieModel.count)
        compare(page.header.subtitle, integer(page.filter.count) + " فيلم")
        compare(page.emptyState.visible, false)

        // Typed, as a person would, into the header's field.
        const latin = namesShown(page).map(row => row.name.split(" ")[0].toLowerCase())
                                       .filter(word => /^[a-z]{3,}$/.test(word))
        verify(latin.length > 0)
        const word = latin[0]
        page.header.searchField.field.forceActiveFocus()
        for (const letter of word)
            keyClick(letter)
        compare(page.search, word)
        verify(page.filter.waitingForTyping)
        tryCompare(page.filter, "waitingForTyping", false)
        tryVerify(() => page.filter.count < LibraryViewModel.movieModel.count, timeout)
        const found = namesShown(page)
        verify(found.length > 0)
        verify(found.every(row => row.name.toLowerCase().includes(word)), word)

        // No match: the kind's empty state, the header and chips still there.
        page.search = "zzzzzz"
        tryCompare(page.filter, "count", 0, timeout)
        verify(page.emptyState.visible)
        compare(page.emptyState.title, "لا توجد أفلام مطابقة")
        compare(page.emptyState.icon, "film")
        verify(page.header.visible && page.chips.visible)
        mouseClick(page.header.searchField.clearButton)
        compare(page.search, "")
        // Clearing applies at once, without the pause.
        verify(!page.filter.waitingForTyping)
        tryCompare(page.filter, "count", LibraryViewModel.movieModel.count, timeout)
    }

    function test_a_category_chip_keeps_that_category_only(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        const chip = page.chips.view.itemAtIndex(0)
        verify(chip)
        // On a loaded machine the chips may still be laid out: click where the chip is drawn.
        waitForRendering(page)
        mouseClick(chip)
        verify(page.category !== undefined)
        // A category applies without the typing pause.
        verify(!page.filter.waitingForTyping)
        tryVerify(() => page.filter.count < LibraryViewModel.movieModel.count, timeout)
        const shown = namesShown(page)
        verify(shown.length > 0)
        verify(shown.every(row => row.categoryID === page.category))
        mouseClick(page.chips.allChip)
        tryCompare(page.filter, "count", LibraryViewModel.movieModel.count, timeout)
    }

    function test_a_film_opens_its_screen_which_plays_and_keeps_a_favourite(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        tryVerify(() => page.grid.view.itemAtIndex(0) !== null)
        const cell = page.grid.view.itemAtIndex(0)
        mouseClick(cell)
        compare(stack.depth, 2)
        // A screen takes no input while it slides in.
        tryCompare(stack, "busy", false)
        const detail = stack.currentItem
        compare(detail.title, cell.title)
        compare(detail.contentID, cell.contentID)
        // 42% of 800, once laid out.
        tryCompare(detail.hero, "height", 336)

        const id = detail.contentID
        const before = LocalStore.isFavorite(ContentKind.Movie, id)
        mouseClick(detail.hero.favoriteButton)
        compare(LocalStore.isFavorite(ContentKind.Movie, id), !before)
        mouseClick(detail.hero.favoriteButton)
        compare(LocalStore.isFavorite(ContentKind.Movie, id), before)

        mouseClick(detail.playButton)
        verify(player.presenting)
        compare(player.item.title, detail.title)
        compare(player.item.kind, ContentKind.Movie)
        compare(player.item.contentID, id)
        compare(player.item.url, LibraryViewModel.movieURL(id))

        mouseClick(detail.backButton)
        tryCompare(stack, "busy", false)
        compare(stack.depth, 1)
    }

    // Cells scrolled up past the grid's top are still made for a while; they must neither show
    // over the search field and the chips nor take their clicks.
    function test_a_scrolled_grid_leaves_the_header_and_chips_usable(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        const view = page.grid.view
        tryVerify(() => view.itemAtIndex(0) !== null)
        view.contentY = view.contentY + 700
        waitForRendering(page)
        const under = view.contentItem.childAt(view.width / 2, view.contentY - 150)
        verify(under !== null, "no cell left made just above the grid's top")

        const field = page.header.searchField.field
        mouseClick(field)
        verify(field.activeFocus)
        const chip = page.chips.view.itemAtIndex(0)
        mouseClick(chip)
        compare(page.category, page.filter.categories.get(0).id)
        compare(stack.depth, 1)
    }

    // Cells stand in the focus chain in the order they were made: the arrows go from cell to
    // cell in reading order and keep the focused one in sight, and Tab goes through a card's
    // heart and then out of the grid.
    function test_the_keyboard_in_the_grid(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        const view = page.grid.view
        tryVerify(() => view.itemAtIndex(0) !== null)
        view.itemAtIndex(0).forceActiveFocus(Qt.TabFocusReason)
        // Right to left the next cell is on the left.
        keyClick(Qt.Key_Left)
        verify(view.itemAtIndex(1).activeFocus)
        keyClick(Qt.Key_Right)
        verify(view.itemAtIndex(0).activeFocus)
        const columns = page.grid.columns.count
        for (let i = 0; i < 6; ++i)
            keyClick(Qt.Key_Down)
        const cell = view.itemAtIndex(6 * columns)
        verify(cell && cell.activeFocus)
        const top = cell.mapToItem(view, 0, 0).y
        verify(top > -0.5 && top + cell.height < view.height + 0.5, "the cell is in sight at " + top)

        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, findChild(cell, "favoriteButton"))
        keyClick(Qt.Key_Tab)
        verify(!FocusChain.within(testCase.Window.activeFocusItem, view), "Tab left the grid")
        cell.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Backtab)
        verify(!FocusChain.within(testCase.Window.activeFocusItem, view), "Shift+Tab left the grid")
    }

    // Coming from outside, the keyboard lands on a cell in sight, not on whichever cell the
    // focus chain holds.
    function test_the_keyboard_enters_the_grid_in_sight(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        const view = page.grid.view
        tryVerify(() => view.itemAtIndex(0) !== null)
        view.contentY = view.contentY + 1500
        waitForRendering(page)
        // A cell kept made above the view, out of sight.
        const above = view.itemAtIndex(view.indexAt(view.width / 2, view.contentY - 100))
        verify(above !== null)
        const contentY = view.contentY
        above.forceActiveFocus(Qt.BacktabFocusReason)
        tryVerify(() => testCase.Window.activeFocusItem !== above, 1000, "the keyboard moved on")
        const focused = testCase.Window.activeFocusItem
        const top = focused.mapToItem(view, 0, 0).y
        verify(top >= 0 && top + focused.height <= view.height, "in sight at " + top)
        compare(view.contentY, contentY)
    }

    // A screen opened from the keyboard takes it, and going back gives it back to the cell.
    function test_the_keyboard_follows_the_screens(): void {
        const stack = make(moviesTab, 1280, 800)
        const view = stack.currentItem.grid.view
        tryVerify(() => view.itemAtIndex(1) !== null)
        const cell = view.itemAtIndex(1)
        cell.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        compare(stack.depth, 2)
        const detail = stack.currentItem
        const focused = testCase.Window.activeFocusItem
        verify(FocusChain.within(focused, detail), "the keyboard is on the new screen: " + focused)
        tryCompare(stack, "busy", false)
        keyClick(Qt.Key_Left, Qt.AltModifier)
        tryCompare(stack, "busy", false)
        compare(stack.depth, 1)
        compare(testCase.Window.activeFocusItem, cell)
        verify(cell.visualFocus, "the cell shows its focus ring again")
    }

    function test_the_hero_follows_the_windows_height_data(): var {
        return [
            { tag: "800", window: 800, hero: 336 },
            { tag: "500", window: 500, hero: 260 },
            { tag: "1200", window: 1200, hero: 460 },
        ]
    }

    // The page is shorter than the window by the tab bar under it; the artwork's share is of
    // the window.
    function test_the_hero_follows_the_windows_height(data: var): void {
        const window = testCase.Window.window
        const before = window.height
        window.height = data.window
        try {
            const stack = make(moviesTab, 1280, data.window - 57)
            const page = stack.currentItem
            tryVerify(() => page.grid.view.itemAtIndex(0) !== null)
            mouseClick(page.grid.view.itemAtIndex(0))
            tryCompare(stack, "busy", false)
            tryCompare(stack.currentItem.hero, "height", data.hero)
        } finally {
            window.height = before
        }
    }

    function test_going_back_from_the_keyboard_and_the_mouse(): void {
        const stack = make(moviesTab, 1280, 800)
        const page = stack.currentItem
        tryVerify(() => page.grid.view.itemAtIndex(0) !== null)
        mouseClick(page.grid.view.itemAtIndex(0))
        compare(stack.depth, 2)
        tryCompare(stack, "busy", false)
        keyClick(Qt.Key_Left, Qt.AltModifier)
        tryCompare(stack, "busy", false)
        compare(stack.depth, 1)
        mouseClick(page.grid.view.itemAtIndex(0))
        tryCompare(stack, "busy", false)
        mouseClick(stack, stack.width / 2, stack.height / 2, Qt.BackButton)
        tryCompare(stack, "busy", false)
        compare(stack.depth, 1)
        // Nothing under the first page.
        keyClick(Qt.Key_Left, Qt.AltModifier)
        compare(stack.depth, 1)
    }

    function test_a_channel_plays_at_once(): void {
        const stack = make(liveTab, 1280, 800)
        const page = stack.currentItem
        compare(page.header.subtitle, integer(page.filter.count) + " قناة")
        tryVerify(() => page.grid.view.itemAtIndex(0) !== null)
        const cell = page.grid.view.itemAtIndex(0)
        mouseClick(cell)
        verify(player.presenting)
        compare(player.item.title, cell.name)
        compare(player.item.kind, ContentKind.Live)
        compare(player.item.contentID, page.filter.items.get(0).id)
        // Played from the tab's list, it zaps through that list.
        verify(player.canZap)
        compare(stack.depth, 1)
    }

    // Opens series after series until `wanted` holds for one's loaded screen.
    function findSeries(stack: var, wanted: var): var {
        for (let i = 0; i < allSeries.count; ++i) {
            const row = allSeries.objectAt(i)
            stack.openSeries(stack.get(0).record(row.model))
            const detail = stack.currentItem
            tryCompare(stack, "busy", false)
            tryCompare(detail.loader, "loading", false, timeout)
            if (wanted(detail))
                return detail
            stack.pop(null, StackView.Immediate)
            tryCompare(stack, "busy", false)
        }
        fail("no series fits")
        return null
    }

    function test_a_series_lists_its_seasons_and_plays_an_episode(): void {
        const stack = make(seriesTab, 1280, 800)
        const several = findSeries(stack, detail => detail.loader.seasons.count >= 3)
        verify(several.seasonMenu.visible)
        compare(several.loader.selectedSeason, 1)
        compare(several.seasonMenu.text, "الموسم " + integer(1))
        // Clicked once the page is drawn; a loaded machine may take a while to open the menu.
        waitForRendering(several.seasonMenu)
        mouseClick(several.seasonMenu)
        tryCompare(several.seasonMenu.menu, "opened", true, timeout)
        compare(several.seasonMenu.menu.count, several.loader.seasons.count)
        const second = several.seasonMenu.menu.itemAt(1)
        tryVerify(() => several.seasonMenu.menu.height >= second.height * several.seasonMenu.menu.count)
        verify(!second.checked)
        mouseClick(second)
        compare(several.loader.selectedSeason, 2)
        compare(several.seasonMenu.text, "الموسم " + integer(2))

        waitForItemPolished(several.episodeList)
        const rows = []
        for (let i = 0; i < several.episodeList.children.length; ++i) {
            const child = several.episodeList.children[i]
            if (child.objectName === "episodeRow")
                rows.push(child)
        }
        compare(rows.length, several.loader.episodes.count)
        rows.sort((a, b) => a.y - b.y)
        reveal(several, rows[0])
        mouseClick(rows[0])
        verify(player.presenting)
        compare(player.item.title, several.title + " — " + rows[0].shownTitle)
        compare(player.item.kind, ContentKind.Series)
        compare(player.item.contentID, several.contentID)
        stack.pop(null, StackView.Immediate)

        const single = findSeries(stack, detail => detail.loader.seasons.count === 1)
        verify(!single.seasonMenu.visible)
        verify(single.episodeList.visible)
    }

    // The back button comes first in the keyboard's order, as it does in reading order, and a
    // row that takes the keyboard below the fold is scrolled into sight.
    function test_the_keyboard_on_a_series_screen(): void {
        const stack = make(seriesTab, 1280, 600)
        const detail = findSeries(stack, screen => screen.loader.episodes.count >= 4)
        verify(FocusChain.within(detail.backButton.nextItemInFocusChain(true), detail.flickable.contentItem),
               "after the back button comes the page")
        waitForItemPolished(detail.episodeList)
        const rows = []
        for (let i = 0; i < detail.episodeList.children.length; ++i) {
            const child = detail.episodeList.children[i]
            if (child.objectName === "episodeRow")
                rows.push(child)
        }
        rows.sort((a, b) => a.y - b.y)
        const last = rows[rows.length - 1]
        compare(detail.flickable.contentY, 0)
        const bar = findChild(detail, "detailBar")
        verify(!bar.visible, "no bar over the artwork")
        last.forceActiveFocus(Qt.TabFocusReason)
        const top = last.mapToItem(detail, 0, 0).y
        verify(top >= 0 && top + last.height <= detail.height, "the row is in sight at " + top)

        // Scrolled under it, the body is covered by the bar behind the back button; going back
        // up with the keyboard, the heart comes out below the bar.
        tryVerify(() => {
            detail.flickable.contentY = detail.flickable.contentHeight - detail.flickable.height
            return bar.opacity === 1
        }, 5000, "the bar at the end of a scroll " + detail.flickable.contentHeight + " high")
        const heart = detail.hero.favoriteButton
        heart.forceActiveFocus(Qt.BacktabFocusReason)
        const heartTop = heart.mapToItem(detail, 0, 0).y
        verify(heartTop >= bar.height, "the heart clear of the bar at " + heartTop)
        stack.pop(null, StackView.Immediate)
    }

    // Hidden by its tab or by the player and shown again, a series screen asks afresh.
    function test_a_series_shown_again_asks_again(): void {
        const stack = make(seriesTab, 1280, 800)
        const detail = findSeries(stack, screen => screen.loader.seasons.count > 0)
        const spy = createTemporaryObject(spyComponent, testCase,
                                          { target: detail.loader, signalName: "loadFinished" })
        stack.visible = false
        stack.visible = true
        spy.wait(timeout)
        compare(spy.count, 1)
        stack.pop(null, StackView.Immediate)
    }

    function test_a_series_the_panel_does_not_know_has_no_episodes(): void {
        const stack = make(seriesTab, 1280, 800)
        stack.openSeries({ id: 987654321, name: "Nothing" })
        const detail = stack.currentItem
        tryCompare(detail.loader, "loading", false, timeout)
        verify(findChild(detail, "noEpisodes").visible)
        verify(!detail.seasonMenu.visible)
        verify(!detail.episodeList.visible)
        compare(detail.subtitle, "")
    }

    function test_pictures_data(): var {
        const sizes = [{ name: "wide", width: 1280, height: 800 }, { name: "narrow", width: 480, height: 800 }]
        const appearances = [{ name: "light", value: Appearance.Light }, { name: "dark", value: Appearance.Dark }]
        const out = []
        for (const size of sizes)
            for (const look of appearances)
                out.push({ tag: size.name + "-" + look.name, width: size.width, height: size.height, appearance: look.value })
        return out
    }

    function test_pictures(data: var): void {
        Theme.forcedAppearance = data.appearance
        const movies = make(moviesTab, data.width, data.height)
        const moviesPage = movies.currentItem
        tryVerify(() => settled(moviesPage.grid.view), timeout)
        save(movies, "browse-movies-" + data.tag)

        moviesPage.search = "zzzzzz"
        tryCompare(moviesPage.filter, "count", 0, timeout)
        save(movies, "browse-movies-nomatch-" + data.tag)
        moviesPage.search = ""
        tryVerify(() => moviesPage.filter.count > 0, timeout)

        mouseClick(moviesPage.chips.view.itemAtIndex(1))
        tryVerify(() => moviesPage.filter.count < LibraryViewModel.movieModel.count, timeout)
        tryVerify(() => settled(moviesPage.grid.view), timeout)
        save(movies, "browse-movies-category-" + data.tag)

        mouseClick(moviesPage.grid.view.itemAtIndex(0))
        tryCompare(movies, "busy", false)
        save(movies, "detail-movie-" + data.tag)
        movies.pop(null, StackView.Immediate)

        moviesPage.loading = true
        moviesPage.isEmpty = true
        save(movies, "browse-movies-loading-" + data.tag)
        moviesPage.loading = false
        moviesPage.errorMessage = "تعذّر الوصول إلى الخادم."
        save(movies, "browse-movies-failed-" + data.tag)

        const live = make(liveTab, data.width, data.height)
        tryVerify(() => settled(live.currentItem.grid.view), timeout)
        save(live, "browse-live-" + data.tag)

        const series = make(seriesTab, data.width, data.height)
        tryVerify(() => settled(series.currentItem.grid.view), timeout)
        save(series, "browse-series-" + data.tag)

        const several = findSeries(series, detail => detail.loader.seasons.count >= 3)
        save(series, "detail-series-seasons-" + data.tag)
        series.pop(null, StackView.Immediate)
        const single = findSeries(series, detail => detail.loader.seasons.count === 1)
        save(series, "detail-series-one-season-" + data.tag)
        verify(several !== single)
    }
}
