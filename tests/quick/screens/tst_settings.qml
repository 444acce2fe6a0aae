pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The settings screen over the real stores: the sections in order, the pickers, the channel
// links before and after the operator's configuration, the account, the clear-cache
// confirmation, and the history and favourites pages. Saved as pictures when asked to.
TestCase {
    id: testCase

    name: "Settings"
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
    Component {
        id: signalSpy

        SignalSpy {}
    }
    SignalSpy {
        id: refreshSpy
        target: AppControl
        signalName: "refreshFinished"
    }

    PlayerPresenter {
        id: thePresenter

        library: LibraryViewModel
    }

    // The ids of the featured films and channels.
    Instantiator {
        id: featuredFilms

        model: LibraryViewModel.featuredMovieModel
        delegate: QtObject {
            required property var model
            readonly property double contentID: model.id
        }
    }
    Instantiator {
        id: featuredChannels

        model: LibraryViewModel.featuredChannelModel
        delegate: QtObject {
            required property var model
            readonly property double contentID: model.id
        }
    }

    Loader {
        id: asyncSettings

        asynchronous: true
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
    Component {
        id: settingsComponent

        SettingsView {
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

    function makeSettings(width: real): var {
        const view = createTemporaryObject(settingsComponent, testCase, { width: width, height: 800 })
        verify(view)
        waitForRendering(view)
        return view
    }

    function save(item: var, name: string): void {
        waitForRendering(item)
        const image = grabImage(item)
        verify(image.width > 0)
        if (testEnvironment.screenshotDirectory.length > 0)
            image.save(testEnvironment.screenshotDirectory + "/" + name + ".png")
    }

    function saveBoth(item: var, name: string): void {
        for (const appearance of [Appearance.Light, Appearance.Dark]) {
            Theme.forcedAppearance = appearance
            save(item, name + "-" + (appearance === Appearance.Dark ? "dark" : "light"))
        }
        Theme.forcedAppearance = -1
    }

    function test_0_aManagedServerShowsNoAccount(): void {
        const view = makeSettings(1280)
        verify(SettingsStore.servers[0].isManaged)
        verify(LibraryViewModel.account !== null)
        verify(!findChild(view, "accountSection").visible)
        compare(view.settingsState.accountRows.length, 0)
    }

    function test_1_sectionsAndLinks(): void {
        // The server shown becomes the user's own, and a slow one is offered beside it.
        testEnvironment.publishServers("الخادم البطيء", "/fault/delay=1500")
        compare(SettingsStore.servers.length, 2)
        const view = makeSettings(1280)
        const order = ["serverSection", "appearanceSection", "librarySection", "channelSection", "accountSection"]
        let lastY = -1
        for (const name of order) {
            const section = findChild(view, name)
            verify(section.visible, name)
            verify(section.y > lastY, name + " follows the one before")
            lastY = section.y
        }
        compare(findChild(view, "serverPicker").value, SettingsStore.servers[0].name)

        // Before any configuration: the three built-in links.
        compare(view.settingsState.channelLinks.length, 3)
        const account = LibraryViewModel.account
        verify(account !== null)
        compare(view.settingsState.accountRows.length, account.expiryDate ? 4 : 3)
        compare(view.settingsState.accountRows[0].label, "المستخدم")
        compare(view.settingsState.accountRows[view.settingsState.accountRows.length - 1].value,
                account.activeConnections + "/" + account.maxConnections)
        saveBoth(view, "settings-builtin-links-1280")

        // The operator's list replaces them; its address that does not parse gets no row.
        AppControl.requestRefresh()
        refreshSpy.wait(timeout)
        tryCompare(view.settingsState.channelLinks, "length", 1)
        compare(view.settingsState.channelLinks[0].name, "قناة المشغل")
        saveBoth(view, "settings-1280")
        view.width = 480
        saveBoth(view, "settings-480")
    }

    function test_2_choosingTheSelectedServerDoesNothing(): void {
        const view = makeSettings(1280)
        mouseClick(findChild(view, "serverPicker"))
        tryVerify(() => view.serverMenu.opened, timeout)
        compare(view.serverMenu.count, SettingsStore.servers.length)
        saveBoth(view, "settings-server-menu")
        const selected = view.serverMenu.itemAt(view.settingsState.selectedIndex)
        verify(selected.checked)
        mouseClick(selected)
        tryVerify(() => !view.serverMenu.visible, timeout)
        verify(!view.settingsState.switching)
        verify(!findChild(view, "switchingOverlay").visible)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)
    }

    function test_3_appearanceAppliesAtOnce(): void {
        // Made piece by piece, as the application makes its tabs, the entries keep their order.
        asyncSettings.setSource("qrc:/qt/qml/Kavo/UI/screens/settings/SettingsView.qml",
                                { presenter: thePresenter, width: 1280, height: 800 })
        tryCompare(asyncSettings, "status", Loader.Ready, timeout)
        const entries = [["حسب النظام", "iphone"], ["نهاري", "sun.max.fill"], ["ليلي", "moon.stars.fill"]]
        const made = asyncSettings.item.appearanceMenu
        compare(made.count, entries.length)
        for (let i = 0; i < entries.length; ++i) {
            compare(made.itemAt(i).text, entries[i][0], "entry " + i)
            compare(made.itemAt(i).symbol, entries[i][1], "entry " + i)
        }
        asyncSettings.source = ""

        const view = makeSettings(1280)
        const before = SettingsStore.appearance
        const picker = findChild(view, "appearancePicker")
        mouseClick(picker)
        tryVerify(() => view.appearanceMenu.opened, timeout)
        compare(view.appearanceMenu.count, entries.length)
        mouseClick(view.appearanceMenu.itemAt(2))
        compare(SettingsStore.appearance, Appearance.Dark)
        verify(Theme.dark)
        compare(picker.value, "ليلي")
        SettingsStore.appearance = before
    }

    function test_4_clearCacheAsksFirst(): void {
        const view = makeSettings(1280)
        const cleared = signalSpy.createObject(view, { target: view.settingsState, signalName: "clearFinished" })
        mouseClick(findChild(view, "clearCacheButton"))
        tryVerify(() => view.clearDialog.opened, timeout)
        saveBoth(view, "settings-clear-dialog")
        mouseClick(findChild(view.clearDialog.contentItem, "cancelClear"))
        tryVerify(() => !view.clearDialog.visible, timeout)
        compare(cleared.count, 0, "cancelling leaves the cache")

        mouseClick(findChild(view, "clearCacheButton"))
        tryVerify(() => view.clearDialog.opened, timeout)
        mouseClick(findChild(view.clearDialog.contentItem, "confirmClear"))
        cleared.wait(timeout)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready, "the catalogue was downloaded again")
    }

    function test_5_historyAndFavouritesPages(): void {
        const view = makeSettings(1280)
        tryVerify(() => featuredFilms.count > 1 && featuredChannels.count > 0, timeout)
        const film = featuredFilms.objectAt(0).contentID
        const channel = featuredChannels.objectAt(0).contentID
        LocalStore.markWatched(ContentKind.Movie, 987654321)
        LocalStore.markWatched(ContentKind.Live, channel)
        LocalStore.markWatched(ContentKind.Movie, film)
        LocalStore.setResume(ContentKind.Movie, film, 0.5)

        mouseClick(findChild(view, "historyLink"))
        compare(view.page, "history")
        const history = findChild(view, "historyPage")
        verify(history.visible)
        const grid = findChild(history, "historyGrid")
        tryVerify(() => grid.view.count === history.history.count && grid.view.count >= 2, timeout)
        // Newest first: the film at half, then the channel; the unknown film has no row.
        const filmRow = grid.view.itemAtIndex(0)
        compare(filmRow.title.length > 0, true)
        compare(filmRow.badge, "فيلم")
        verify(findChild(filmRow, "progressBar").visible)
        const channelRow = grid.view.itemAtIndex(1)
        compare(channelRow.badge, "قناة")
        verify(!findChild(channelRow, "progressBar").visible)
        for (let i = 0; i < grid.view.count; ++i)
            verify(grid.view.itemAtIndex(i).contentID !== 987654321)
        saveBoth(view, "history-1280")

        // A channel plays at once.
        mouseClick(channelRow)
        verify(thePresenter.presenting)
        compare(thePresenter.item.contentID, channel)

        mouseClick(findChild(view, "backButton"))
        compare(view.page, "list")
        mouseClick(findChild(view, "favoritesLink"))
        compare(view.page, "favorites")
        verify(findChild(view, "favoritesPage").visible)
        saveBoth(view, "settings-favorites-1280")
    }

    // Last: it leaves the library on another server.
    function test_6_aSwitchCoversTheScreenUntilTheNewCatalogueIsReady(): void {
        const view = makeSettings(1280)
        const state = view.settingsState
        compare(state.servers.length, 2)
        const target = state.servers.findIndex(server => server.name === "الخادم البطيء")
        verify(target >= 0 && target !== state.selectedIndex)
        verify(findChild(view, "accountSection").visible)

        mouseClick(findChild(view, "serverPicker"))
        tryVerify(() => view.serverMenu.opened, timeout)
        mouseClick(view.serverMenu.itemAt(target))
        verify(state.switching)
        const overlay = findChild(view, "switchingOverlay")
        verify(overlay.visible)
        compare(state.selectedIndex, target, "the picker shows the new server at once")
        verify(LibraryViewModel.phase.kind !== LoadPhase.Ready)
        saveBoth(view, "settings-switching")

        tryVerify(() => !state.switching, timeout)
        verify(!overlay.visible)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)
        // The operator's server is managed: no account section.
        verify(!findChild(view, "accountSection").visible)
        compare(findChild(view, "serverPicker").value, "الخادم البطيء")
    }
}
