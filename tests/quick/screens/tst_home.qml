pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The home screen over the real catalogue and store: the greeting, the rows and what their
// cards do, continue watching as the store changes, the search with its pause, and the
// favourites sheet. Saved as pictures when asked to.
TestCase {
    id: testCase

    name: "Home"
    visible: true
    width: 1280
    height: 800
    when: windowShown

    readonly property int timeout: 30000

    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }

    PlayerPresenter {
        id: thePresenter

        library: LibraryViewModel
    }

    Component {
        id: homeComponent

        HomeView {
            presenter: thePresenter
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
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
        thePresenter.dismiss()
    }

    function makeHome(width: real, height: real): var {
        const home = createTemporaryObject(homeComponent, testCase, { width: width, height: height })
        verify(home)
        waitForRendering(home)
        return home
    }

    function save(item: var, name: string): void {
        waitForRendering(item)
        const image = grabImage(item)
        verify(image.width > 0)
        if (testEnvironment.screenshotDirectory.length > 0)
            image.save(testEnvironment.screenshotDirectory + "/" + name + ".png")
    }

    // The row's cards exist and their pictures have loaded or failed.
    function rowSettled(row: var): bool {
        if (row.view.count === 0)
            return false
        for (let i = 0; i < row.view.count; ++i) {
            const card = row.view.itemAtIndex(i)
            if (!card)
                continue
            const image = findChild(card, "poster") || findChild(card, "logo")
            if (image && !image.loaded && !image.failed)
                return false
        }
        return true
    }

    function test_1_greetingAndRows(): void {
        const home = makeHome(1280, 800)
        verify(["صباح الخير", "مساء الخير", "سهرة سعيدة"].includes(home.greeting.title))
        compare(home.greeting.subtitle, "ماذا ستشاهد اليوم؟")
        const channels = findChild(home, "channelRow")
        const movies = findChild(home, "movieRow")
        const series = findChild(home, "seriesRow")
        tryVerify(() => rowSettled(channels) && rowSettled(movies) && rowSettled(series), timeout)
        verify(!findChild(home, "continueRow").visible, "no resume positions, no row")
        compare(movies.view.itemAtIndex(0).width, 160)

        // A channel tile plays the channel.
        mouseClick(channels.view.itemAtIndex(0))
        verify(thePresenter.presenting)
        compare(thePresenter.item.kind, ContentKind.Live)
        thePresenter.dismiss()

        // A film opens its details.
        const opened = signalSpy.createObject(testCase, { target: home, signalName: "openMovie" })
        mouseClick(movies.view.itemAtIndex(0))
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], movies.view.itemAtIndex(0).contentID)

        for (const appearance of [Appearance.Light, Appearance.Dark]) {
            Theme.forcedAppearance = appearance
            save(home, "home-rows-1280-" + (appearance === Appearance.Dark ? "dark" : "light"))
        }
    }

    function test_2_continueWatchingFollowsTheStore(): void {
        const home = makeHome(1280, 800)
        const movies = findChild(home, "movieRow")
        const continueRow = findChild(home, "continueRow")
        tryVerify(() => rowSettled(movies), timeout)
        const half = movies.view.itemAtIndex(0).contentID
        const almostDone = movies.view.itemAtIndex(1).contentID
        LocalStore.markWatched(ContentKind.Movie, almostDone)
        LocalStore.setResume(ContentKind.Movie, almostDone, 0.97)
        verify(!continueRow.visible, "a film at 97% keeps no resume position")
        LocalStore.markWatched(ContentKind.Movie, half)
        LocalStore.setResume(ContentKind.Movie, half, 0.5)
        tryVerify(() => continueRow.visible, timeout)
        compare(continueRow.view.count, 1)
        const card = continueRow.view.itemAtIndex(0)
        compare(card.contentID, half)
        compare(card.fraction, 0.5)
        tryVerify(() => rowSettled(continueRow), timeout)

        for (const size of [{ width: 1280, name: "1280" }, { width: 480, name: "480" }]) {
            home.width = size.width
            for (const appearance of [Appearance.Light, Appearance.Dark]) {
                Theme.forcedAppearance = appearance
                save(home, "home-continue-" + size.name + "-" + (appearance === Appearance.Dark ? "dark" : "light"))
            }
        }
    }

    function test_3_cardWidths_data(): var {
        return [
            { tag: "379", width: 379, card: 112 },
            { tag: "699", width: 699, card: 130 },
            { tag: "1000", width: 1000, card: 160 },
        ]
    }

    function test_3_cardWidths(data: var): void {
        const home = makeHome(data.width, 800)
        compare(home.cardWidth, data.card)
        const movies = findChild(home, "movieRow")
        tryVerify(() => movies.view.count > 0, timeout)
        compare(movies.view.itemAtIndex(0).width, data.card)
    }

    function test_4_search(): void {
        const home = makeHome(1280, 800)
        const rows = findChild(home, "movieRow")
        const results = findChild(home, "searchResults")

        // Typed and cleared within the pause: nothing is searched.
        home.searchField.text = "abc"
        verify(home.search.waitingForTyping)
        home.searchField.text = ""
        verify(!home.search.waitingForTyping)
        verify(rows.visible && !results.visible)
        compare(home.search.query, "")

        home.searchField.text = "ZZQX"
        verify(rows.visible, "the rows stay until typing pauses")
        tryVerify(() => home.search.resultsQuery === "ZZQX", timeout)
        verify(results.visible && !rows.visible)
        const empty = findChild(results, "noResults")
        verify(empty.visible)
        compare(empty.title, "لا توجد نتائج لـ \"ZZQX\"")
        for (const appearance of [Appearance.Light, Appearance.Dark]) {
            Theme.forcedAppearance = appearance
            save(home, "home-no-results-" + (appearance === Appearance.Dark ? "dark" : "light"))
        }

        // A letter most names have: channels, films and series.
        home.searchField.text = "ا"
        tryVerify(() => home.search.resultsQuery === "ا", timeout)
        verify(!empty.visible)
        verify(findChild(results, "movieHits").visible)
        compare(home.search.movies.count, 40)
        for (const size of [{ width: 1280, name: "1280" }, { width: 480, name: "480" }]) {
            home.width = size.width
            for (const appearance of [Appearance.Light, Appearance.Dark]) {
                Theme.forcedAppearance = appearance
                save(home, "home-search-" + size.name + "-" + (appearance === Appearance.Dark ? "dark" : "light"))
            }
        }

        // Escape clears the field and the rows come back at once.
        home.focusSearch()
        verify(home.searchField.field.activeFocus)
        keyClick(Qt.Key_Escape)
        compare(home.searchField.text, "")
        verify(rows.visible && !results.visible)
    }

    function test_5_favoritesSheet(): void {
        const home = makeHome(1280, 800)
        mouseClick(findChild(home, "favoritesButton"))
        const sheet = findChild(home, "favoritesSheet")
        tryVerify(() => sheet.opened, timeout)
        const favorites = home.favoritesView
        const empty = findChild(favorites, "emptyFavorites")
        const texts = ["لا توجد قنوات مفضلة", "لا توجد أفلام مفضلة", "لا توجد مسلسلات مفضلة"]
        const kinds = [ContentKind.Live, ContentKind.Movie, ContentKind.Series]
        const names = ["live", "movie", "series"]
        for (let i = 0; i < 3; ++i) {
            mouseClick(findChild(favorites, "segment" + kinds[i]))
            compare(favorites.segment, kinds[i])
            verify(empty.visible)
            compare(empty.title, texts[i])
            Theme.forcedAppearance = i === 1 ? Appearance.Dark : Appearance.Light
            save(home, "favorites-empty-" + names[i] + (i === 1 ? "-dark" : "-light"))
        }

        // A favourite film shows; its heart takes it off again.
        const films = findChild(home, "movieRow").view
        const filmID = films.itemAtIndex(0).contentID
        LocalStore.toggleFavorite(ContentKind.Movie, filmID)
        LocalStore.toggleFavorite(ContentKind.Movie, films.itemAtIndex(1).contentID)
        mouseClick(findChild(favorites, "segment" + ContentKind.Movie))
        const grid = findChild(favorites, "movieGrid")
        tryVerify(() => grid.visible && grid.view.count === 2, timeout)
        verify(!empty.visible)
        for (const appearance of [Appearance.Light, Appearance.Dark]) {
            Theme.forcedAppearance = appearance
            save(home, "favorites-movies-" + (appearance === Appearance.Dark ? "dark" : "light"))
        }
        const heart = findChild(grid.view.itemAtIndex(0), "favoriteButton")
        mouseClick(heart)
        tryVerify(() => grid.view.count === 1, timeout)
        mouseClick(findChild(grid.view.itemAtIndex(0), "favoriteButton"))
        tryVerify(() => empty.visible && !grid.visible, timeout)

        mouseClick(findChild(home, "doneButton"))
        tryVerify(() => !sheet.visible, timeout)
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
