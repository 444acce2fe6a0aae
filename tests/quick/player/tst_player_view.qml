pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import QtTest
import Kavo.Core
import Kavo.UI.Style
import Kavo.Player

// The player screen over real libVLC playing the test panel's media, in a right-to-left
// window, with the real store: what it shows for films, episodes and channels, its controls,
// lock and auto-hide, scrubbing, menus, keys, the window's full screen, and what it records.
TestCase {
    id: testCase

    name: "PlayerView"
    visible: true
    width: 1280
    height: 720
    when: windowShown

    readonly property int timeout: 30000
    property int pointerMoves: 0
    readonly property string filmPath: "/movie/demo/demo/100001.mp4"
    readonly property string episodePath: "/series/demo/demo/1000001.mkv"
    readonly property string livePath: "/live/demo/demo/1001.m3u8"
    readonly property string missingPath: "/movie/demo/demo/99.mp4"
    // The film, from a panel that takes its time to answer.
    readonly property string slowFilmPath: "/fault/delay=1500/movie/demo/demo/100001.mp4"

    Item {
        id: stage

        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }

    Component {
        id: playerComponent

        PlayerView {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: barComponent

        ScrubBar {
            width: 400
        }
    }

    function open(title: string, path: string, kind: int, contentID: int): PlayerView {
        const view = createTemporaryObject(playerComponent, stage, {
            item: testEnvironment.playableItem(title, path, kind, contentID),
            width: stage.width,
            height: stage.height
        })
        verify(view !== null)
        return view
    }

    function spy(target: QtObject, signalName: string): SignalSpy {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function child(view: Item, name: string): QtObject {
        const found = findChild(view, name)
        verify(found !== null, name)
        return found
    }

    function waitForPlaying(view: PlayerView) {
        tryVerify(() => view.controller.isPlaying && !view.controller.isBuffering, timeout, "playing")
    }

    // Opens a menu and waits until it has finished opening.
    function openMenu(button: Item): QtObject {
        const menu = button.menu ?? button.popup
        mouseClick(button)
        tryVerify(() => menu.opened, timeout)
        return menu
    }

    function save(view: Item, name: string) {
        if (testEnvironment.screenshotDirectory.length === 0)
            return
        waitForRendering(view)
        grabImage(view).save(testEnvironment.screenshotDirectory + "/player-" + name + ".png")
    }

    // Moves the pointer over the video, which brings the controls, and waits for their fade.
    function showControls(view: PlayerView) {
        pointerMoves += 1
        const spot = videoPoint(view)
        mouseMove(view, spot.x + pointerMoves % 20, spot.y)
        tryVerify(() => child(view, "controls").opacity === 1, timeout)
    }

    // A point on the video away from every control.
    function videoPoint(view: Item): point {
        return Qt.point(view.width * 0.15, view.height * 0.5)
    }

    // The window and the test's root item take the size together.
    function resizeWindow(width: int, height: int) {
        const window = testCase.Window.window
        window.width = width
        window.height = height
        testCase.width = width
        testCase.height = height
        tryVerify(() => stage.width === width && stage.height === height, timeout)
    }

    function cleanup() {
        Theme.forcedAppearance = -1
        testCase.Window.window.showNormal()
        resizeWindow(1280, 720)
    }

    function test_aFilmShowsEveryControlAndCountsAPlay() {
        const view = open("فيلم الاختبار", filmPath, ContentKind.Movie, 5001)
        verify(view.viewState.showControls)
        verify(view.viewState.hidePending, "the auto-hide is armed when the screen comes up")
        compare(LocalStore.watchCounts["movie:5001"], 1)
        compare(child(view, "title").text, "فيلم الاختبار")
        for (const name of ["closeButton", "lockButton", "pictureInPictureButton", "audioMenu", "subtitleMenu",
                            "aspectButton", "volumeButton", "fullScreenButton", "skipBackwardButton",
                            "playPauseButton", "skipForwardButton", "scrubBar", "elapsedText", "speedMenu",
                            "remainingText"])
            verify(child(view, name).visible, name)
        verify(!child(view, "liveBadge").visible)
        verify(!child(view, "unlockButton").visible)
        verify(!child(view, "errorOverlay").visible)
        // The centre row sits midway between the top bar and the bottom area.
        const topBar = child(view, "topBar")
        const centre = child(view, "centerRow")
        const bottom = child(view, "bottomArea")
        const topEdge = topBar.mapToItem(view, 0, topBar.height).y
        const bottomEdge = bottom.mapToItem(view, 0, 0).y
        fuzzyCompare(centre.mapToItem(view, 0, centre.height / 2).y, (topEdge + bottomEdge) / 2, 1)
        compare(child(view, "speedMenu").text, "1×")
        compare(child(view, "elapsedText").text, "00:00")
        compare(child(view, "remainingText").text, "-00:00")

        // Not ready for picture in picture until the engine hands its window over.
        const pip = child(view, "pictureInPictureButton")
        verify(!pip.enabled)
        compare(pip.opacity, 0.4)
        waitForPlaying(view)
        tryVerify(() => pip.enabled, timeout)
        compare(pip.opacity, 1)
        tryVerify(() => child(view, "elapsedText").text !== "00:00", timeout)
        verify(child(view, "remainingText").text.startsWith("-00:"))

        // The accessible names of the controls.
        compare(child(view, "closeButton").Accessible.name, "إغلاق")
        compare(child(view, "lockButton").Accessible.name, "قفل")
        compare(pip.Accessible.name, "صورة داخل صورة")
        compare(child(view, "audioMenu").Accessible.name, "الصوت")
        compare(child(view, "subtitleMenu").Accessible.name, "الترجمة")
        compare(child(view, "aspectButton").Accessible.name, "ملء الشاشة")
        compare(child(view, "volumeButton").Accessible.name, "مستوى الصوت")
        compare(child(view, "playPauseButton").Accessible.name, "إيقاف مؤقت")
        compare(child(view, "skipBackwardButton").Accessible.name, "رجوع 10 ثوانٍ")
        compare(child(view, "skipForwardButton").Accessible.name, "تقديم 10 ثوانٍ")
        compare(child(view, "speedMenu").Accessible.name, "السرعة")
        compare(child(view, "scrubBar").Accessible.name, "موضع التشغيل")
    }

    function test_theControlsHideFourSecondsAfterOpening() {
        const openedAt = Date.now()
        const view = open("فيلم", filmPath, ContentKind.Movie, 5002)
        const controls = child(view, "controls")
        tryVerify(() => !view.viewState.showControls, 10000)
        verify(Date.now() - openedAt >= 4000, "hidden after " + (Date.now() - openedAt) + " ms")
        tryVerify(() => !controls.visible, timeout)
        compare(child(view, "tapTarget").cursorShape, Qt.BlankCursor)

        // Moving the pointer brings them back and arms the hide again; a still pointer does not.
        mouseMove(view, 300, 300)
        verify(view.viewState.showControls)
        verify(view.viewState.hidePending)
        tryVerify(() => controls.visible && controls.opacity === 1, timeout)
        compare(child(view, "tapTarget").cursorShape, Qt.ArrowCursor)
    }

    function test_aClickTogglesTheControlsAndADoubleClickSwitchesFullScreen() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5003)
        const window = testCase.Window.window
        const spot = videoPoint(view)
        mouseClick(view, spot.x, spot.y)
        tryVerify(() => !view.viewState.showControls, timeout)
        mouseClick(view, spot.x, spot.y)
        tryVerify(() => view.viewState.showControls, timeout)
        verify(view.viewState.hidePending)

        mouseDoubleClickSequence(view, spot.x, spot.y)
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        wait(Qt.styleHints.mouseDoubleClickInterval + 100)
        verify(view.viewState.showControls, "a double click does not also toggle the controls")
        mouseDoubleClickSequence(view, spot.x, spot.y)
        tryCompare(window, "visibility", Window.Windowed, timeout)
    }

    function test_theLockBlocksClicksAndKeysUntilUnlocked() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5004)
        const dismissed = spy(view, "dismissed")
        waitForPlaying(view)
        const lock = child(view, "lockButton")
        const unlock = child(view, "unlockButton")
        mouseClick(lock)
        verify(view.viewState.locked)
        verify(unlock.visible)
        compare(lock.symbol, "lock.fill")
        compare(lock.Accessible.name, "فتح القفل")
        compare(unlock.Accessible.name, "فتح القفل")
        // The unlock button lies where the close button was.
        verify(!child(view, "closeButton").enabled)
        verify(!view.viewState.hidePending)

        const spot = videoPoint(view)
        mouseClick(view, spot.x, spot.y)
        mouseMove(view, spot.x + 40, spot.y + 40)
        const volume = view.controller.volume
        const muted = view.controller.muted
        for (const key of [Qt.Key_Right, Qt.Key_Up, Qt.Key_M, Qt.Key_F, Qt.Key_Escape])
            keyClick(key)
        // Longer than the auto-hide: nothing hides, nothing changed.
        wait(4500)
        verify(view.viewState.showControls)
        verify(view.controller.isPlaying)
        compare(view.controller.volume, volume)
        compare(view.controller.muted, muted)
        compare(testCase.Window.window.visibility, Window.Windowed)
        compare(dismissed.count, 0)

        // The unlock button brings the controls back and arms the hide again.
        mouseClick(unlock)
        verify(!view.viewState.locked)
        verify(!unlock.visible)
        verify(view.viewState.showControls)
        verify(view.viewState.hidePending)
        keyClick(Qt.Key_Space)
        tryVerify(() => !view.controller.isPlaying, timeout)
    }

    function test_theUnlockButtonTakesSpace() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5005)
        mouseClick(child(view, "lockButton"))
        verify(view.viewState.locked)
        keyClick(Qt.Key_Space)
        verify(!view.viewState.locked)
        verify(view.viewState.hidePending)
    }

    function test_scrubbingFromTheLeadingEdgeBeginsChangesEndsAndSeeks() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5006)
        waitForPlaying(view)
        tryVerify(() => view.controller.elapsedText !== "00:00", timeout)
        const bar = child(view, "scrubBar")
        const begins = spy(bar, "begin")
        const changes = spy(bar, "change")
        const ends = spy(bar, "end")
        const y = bar.height / 2

        // Right to left: the leading edge is on the right.
        mousePress(bar, bar.width * 0.9, y)
        compare(begins.count, 1)
        compare(changes.count, 1)
        fuzzyCompare(changes.signalArguments[0][0], 0.1, 0.001)
        const elapsed = view.controller.elapsedText
        mouseMove(bar, bar.width * 0.25, y, -1, Qt.LeftButton)
        fuzzyCompare(changes.signalArguments[changes.count - 1][0], 0.75, 0.001)
        fuzzyCompare(view.controller.position, 0.75, 0.001)
        // The engine's time does not move the bar or the texts during the drag.
        wait(1200)
        compare(view.controller.elapsedText, elapsed)
        fuzzyCompare(view.controller.position, 0.75, 0.001)
        mouseMove(bar, -60, y, -1, Qt.LeftButton)
        compare(changes.signalArguments[changes.count - 1][0], 1)
        mouseMove(bar, bar.width + 60, y, -1, Qt.LeftButton)
        compare(changes.signalArguments[changes.count - 1][0], 0)
        mouseMove(bar, bar.width * 0.25, y, -1, Qt.LeftButton)
        mouseRelease(bar, bar.width * 0.25, y)
        compare(begins.count, 1)
        compare(ends.count, 1)
        fuzzyCompare(ends.signalArguments[0][0], 0.75, 0.001)
        verify(view.viewState.hidePending)

        tryVerify(() => view.controller.elapsedText >= "00:14", timeout, view.controller.elapsedText)
        verify(view.controller.position >= 0.7)
    }

    function test_scrubBarMeasuresFromTheLeftInALeftToRightWindow() {
        const bar = createTemporaryObject(barComponent, testCase)
        const changes = spy(bar, "change")
        const ends = spy(bar, "end")
        mousePress(bar, 100, bar.height / 2)
        fuzzyCompare(changes.signalArguments[0][0], 0.25, 0.001)
        compare(bar.fraction, 0.25)
        mouseRelease(bar, 100, bar.height / 2)
        fuzzyCompare(ends.signalArguments[0][0], 0.25, 0.001)
        verify(!bar.dragging)
        bar.position = 0.6
        compare(bar.fraction, 0.6)
    }

    function test_aFilmsPositionIsSavedOnCloseAndResumedOnTheNextOpen() {
        let view = open("فيلم", filmPath, ContentKind.Movie, 5007)
        const dismissed = spy(view, "dismissed")
        waitForPlaying(view)
        view.controller.endScrub(0.5)
        tryVerify(() => view.controller.position >= 0.5, timeout)
        const reached = view.controller.position
        mouseClick(child(view, "closeButton"))
        compare(dismissed.count, 1)
        verify(view.viewState.hasLeft)
        verify(!view.viewState.hidePending)
        const saved = LocalStore.resumeFraction(ContentKind.Movie, 5007)
        verify(saved >= reached && saved < reached + 0.2, saved + " after reaching " + reached)
        view.destroy()
        wait(0)
        compare(LocalStore.resumeFraction(ContentKind.Movie, 5007), saved, "closing saves once")

        view = open("فيلم", filmPath, ContentKind.Movie, 5007)
        compare(view.viewState.resumeFraction, saved)
        compare(LocalStore.watchCounts["movie:5007"], 2)
        waitForPlaying(view)
        // Playing from the start would take nine seconds to get there.
        tryVerify(() => view.controller.position >= saved - 0.02, 5000, "jumped to the saved position")
    }

    function test_anEpisodeRecordsUnderItsSeriesAndClosesWithEscape() {
        const view = open("مسلسل الاختبار — الحلقة ٣", episodePath, ContentKind.Series, 7001)
        const dismissed = spy(view, "dismissed")
        compare(child(view, "title").text, "مسلسل الاختبار — الحلقة ٣")
        verify(child(view, "scrubBar").visible)
        verify(child(view, "skipForwardButton").visible)
        waitForPlaying(view)
        view.controller.endScrub(0.4)
        tryVerify(() => view.controller.position >= 0.4, timeout)
        keyClick(Qt.Key_Escape)
        compare(dismissed.count, 1)
        verify(!view.controller.isPlaying)
        compare(LocalStore.watchCounts["series:7001"], 1)
        verify(LocalStore.resumeFraction(ContentKind.Series, 7001) >= 0.4)
    }

    function test_aLiveChannelHasTheBadgeInsteadOfTheTimelineAndNeverSaves() {
        const view = open("قناة الاختبار", livePath, ContentKind.Live, 9001)
        const dismissed = spy(view, "dismissed")
        compare(LocalStore.watchCounts["live:9001"], 1)
        compare(view.viewState.resumeFraction, 0)
        verify(child(view, "liveBadge").visible)
        for (const name of ["skipBackwardButton", "skipForwardButton", "scrubBar", "elapsedText", "speedMenu",
                            "remainingText"])
            verify(!child(view, name).visible, name)
        verify(child(view, "playPauseButton").visible)
        waitForPlaying(view)

        // No skipping by key either.
        keyClick(Qt.Key_Right)
        verify(view.viewState.hidePending)

        // The channel has one audio track and no subtitles.
        tryVerify(() => view.controller.audioTracks.length === 1, timeout)
        const subtitles = openMenu(child(view, "subtitleMenu"))
        compare(subtitles.count, 1)
        compare(subtitles.itemAt(0).text, "لا توجد ترجمات")
        verify(subtitles.itemAt(0).visible)
        verify(!subtitles.itemAt(0).enabled)
        subtitles.close()

        mouseClick(child(view, "closeButton"))
        compare(dismissed.count, 1)
        verify(!("live:9001" in LocalStore.resume))
        compare(LocalStore.watchCounts["live:9001"], 1)
    }

    function test_aLiveChannelFromAListZapsByButtonsAndKeys() {
        const view = open("قناة الاختبار", livePath, ContentKind.Live, 9002)
        const zaps = spy(view, "zapRequested")
        const backs = spy(view, "goBackRequested")
        const previous = child(view, "previousChannelButton")
        const next = child(view, "nextChannelButton")
        // Played from nowhere to zap through: no buttons, and the keys ask for nothing.
        verify(!previous.visible)
        verify(!next.visible)
        keyClick(Qt.Key_PageDown)
        compare(zaps.count, 0)

        view.canZap = true
        verify(previous.visible)
        verify(next.visible)
        // The row lays the buttons out beside the badge before they are clicked.
        tryVerify(() => previous.x > 0 && next.x > 0 && previous.x !== next.x, timeout)
        compare(previous.Accessible.name, "القناة السابقة")
        compare(next.Accessible.name, "القناة التالية")
        mouseClick(next)
        compare(zaps.count, 1)
        compare(zaps.signalArguments[0][0], 1)
        mouseClick(previous)
        compare(zaps.signalArguments[1][0], -1)
        view.forceActiveFocus()
        keyClick(Qt.Key_PageDown)
        keyClick(Qt.Key_PageUp)
        compare(zaps.count, 4)
        compare(zaps.signalArguments[2][0], 1)
        compare(zaps.signalArguments[3][0], -1)
        keyClick(Qt.Key_Backspace)
        compare(backs.count, 1)
        verify(view.viewState.hidePending, "a zap counts as an action")
    }

    function test_aFilmHasNoZapping() {
        const view = open("فيلم الاختبار", filmPath, ContentKind.Movie, 5003)
        const zaps = spy(view, "zapRequested")
        const backs = spy(view, "goBackRequested")
        view.canZap = true
        verify(!child(view, "nextChannelButton").visible)
        keyClick(Qt.Key_PageDown)
        keyClick(Qt.Key_Backspace)
        compare(zaps.count, 0)
        compare(backs.count, 0)
    }

    function test_aMissingStreamShowsTheErrorOverlayWithoutTheControls() {
        LocalStore.setResume(ContentKind.Movie, 5008, 0.5)
        const view = open("فيلم مفقود", missingPath, ContentKind.Movie, 5008)
        const dismissed = spy(view, "dismissed")
        const overlay = child(view, "errorOverlay")
        tryVerify(() => view.controller.hasError, timeout)
        verify(overlay.visible)
        tryVerify(() => !child(view, "controls").visible, timeout)
        verify(!findChild(view, "closeButton").visible)

        // Nothing was listed: the menus say so.
        const audio = child(view, "audioMenu").menu
        audio.open()
        tryVerify(() => audio.opened, timeout)
        compare(audio.count, 1)
        compare(audio.itemAt(0).text, "لا توجد مسارات صوت")
        verify(audio.itemAt(0).visible)
        audio.close()

        // "إغلاق" closes; the position 0 removes the earlier resume entry.
        mouseClick(child(view, "errorCloseButton"))
        compare(dismissed.count, 1)
        compare(LocalStore.resumeFraction(ContentKind.Movie, 5008), 0)
        compare(LocalStore.watchCounts["movie:5008"], 1)
    }

    function test_aSlowStreamShowsTheSpinnerUntilItPlays() {
        const view = open("فيلم", slowFilmPath, ContentKind.Movie, 5016)
        const spinner = child(view, "bufferingSpinner")
        // Well into the panel's wait, which a local film would long have started within.
        wait(800)
        verify(spinner.visible)
        verify(!view.controller.isPlaying)
        waitForPlaying(view)
        verify(!spinner.visible)
    }

    function test_theSpeedMenuMarksTheCurrentRate() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5009)
        waitForPlaying(view)
        const speed = child(view, "speedMenu")
        let menu = openMenu(speed)
        const texts = []
        for (let i = 0; i < menu.count; ++i)
            texts.push(menu.itemAt(i).text)
        compare(texts, ["0.5×", "0.75×", "1×", "1.25×", "1.5×", "2×"])
        for (let i = 0; i < menu.count; ++i)
            compare(menu.itemAt(i).marked, i === 2, texts[i])

        mouseClick(menu.itemAt(3))
        tryVerify(() => !menu.visible, timeout)
        compare(view.controller.rate, 1.25)
        compare(speed.text, "1.25×")
        verify(view.viewState.hidePending)
        menu = openMenu(speed)
        for (let i = 0; i < menu.count; ++i)
            compare(menu.itemAt(i).marked, i === 3, texts[i])
        menu.close()

        // A rate the engine keeps in single precision still matches the same number.
        view.controller.setPlaybackRate(1.1)
        verify(view.controller.rate !== 1.1)
        verify(view.viewState.isSameSpeed(1.1, view.controller.rate))
        compare(speed.text, "1.1×")
    }

    function test_theTrackMenusListTheFilmsTracksAndChooseOne() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5010)
        waitForPlaying(view)
        tryVerify(() => view.controller.audioTracks.length === 2 && view.controller.selectedAudioIndex >= 0, timeout)
        // libVLC settles its own first choice only once the sound runs; one made before is lost.
        tryVerify(() => view.controller.elapsedText !== "00:00", timeout)
        const audio = openMenu(child(view, "audioMenu"))
        compare(audio.count, 2)
        verify(audio.itemAt(0).text.indexOf("العربية") >= 0, audio.itemAt(0).text)
        verify(audio.itemAt(1).text.indexOf("English") >= 0, audio.itemAt(1).text)
        compare(audio.itemAt(view.controller.selectedAudioIndex).marked, true)

        mouseClick(audio.itemAt(1))
        tryCompare(view.controller, "selectedAudioIndex", 1, timeout)
        verify(view.viewState.hidePending)
        const again = openMenu(child(view, "audioMenu"))
        verify(again.itemAt(1).marked)
        verify(!again.itemAt(0).marked)
        again.close()

        tryVerify(() => view.controller.subtitleTracks.length === 1, timeout)
        const subtitles = openMenu(child(view, "subtitleMenu"))
        compare(subtitles.count, 1)
        verify(subtitles.itemAt(0).text.indexOf("العربية") >= 0, subtitles.itemAt(0).text)
        verify(!subtitles.itemAt(0).marked, "no subtitles until chosen")
        mouseClick(subtitles.itemAt(0))
        tryCompare(view.controller, "selectedSubtitleIndex", 0, timeout)
    }

    function test_keysPlaySkipAndChangeTheRememberedSound() {
        let view = open("فيلم", filmPath, ContentKind.Movie, 5011)
        waitForPlaying(view)
        const startVolume = view.controller.volume
        keyClick(Qt.Key_Space)
        tryVerify(() => !view.controller.isPlaying, timeout)
        keyClick(Qt.Key_Space)
        tryVerify(() => view.controller.isPlaying, timeout)

        tryVerify(() => view.controller.elapsedText !== "00:00", timeout)
        const before = view.controller.position
        keyClick(Qt.Key_Right)
        tryVerify(() => view.controller.position >= before + 0.4, timeout, "ten seconds of twenty forward")
        const ahead = view.controller.position
        keyClick(Qt.Key_Left)
        tryVerify(() => view.controller.position <= ahead - 0.4, timeout, "and back")

        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(view.controller.volume, startVolume - 10)
        keyClick(Qt.Key_Up)
        compare(view.controller.volume, startVolume - 5)
        keyClick(Qt.Key_M)
        verify(view.controller.muted)
        verify(view.viewState.hidePending)
        view.destroy()
        wait(0)

        // The next player starts as the last one was left.
        view = open("فيلم", filmPath, ContentKind.Movie, 5011)
        compare(view.controller.volume, startVolume - 5)
        verify(view.controller.muted)
        keyClick(Qt.Key_M)
        verify(!view.controller.muted)
        keyClick(Qt.Key_Up)
        compare(view.controller.volume, startVolume)
    }

    function test_aPlayerReplacingAnotherKeepsTheWindowAsTheViewerLeftIt() {
        const window = testCase.Window.window
        compare(window.visibility, Window.Windowed)
        const first = open("قناة", filmPath, ContentKind.Movie, 5013)
        keyClick(Qt.Key_F)
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        // Another channel zapped to: the new player comes up before the old one goes.
        const second = open("قناة أخرى", filmPath, ContentKind.Movie, 5014)
        first.destroy()
        wait(0)
        compare(window.visibility, Window.FullScreen, "the viewer's full screen stays")
        second.destroy()
        wait(0)
        tryCompare(window, "visibility", Window.Windowed, timeout)
    }

    function test_fullScreenKeysAndEscape() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5012)
        const dismissed = spy(view, "dismissed")
        const window = testCase.Window.window
        compare(window.visibility, Window.Windowed, "a normal window stays as it is")
        keyClick(Qt.Key_F)
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        compare(child(view, "fullScreenButton").Accessible.name, "إنهاء الشاشة الكاملة")
        keyClick(Qt.Key_F11)
        tryCompare(window, "visibility", Window.Windowed, timeout)
        keyClick(Qt.Key_F)
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        keyClick(Qt.Key_Escape)
        tryCompare(window, "visibility", Window.Windowed, timeout)
        compare(dismissed.count, 0)

        // Full screen when the player goes away: the window gets its state back.
        mouseClick(child(view, "fullScreenButton"))
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        keyClick(Qt.Key_Escape)
        keyClick(Qt.Key_Escape)
        compare(dismissed.count, 1)
        tryCompare(window, "visibility", Window.Windowed, timeout)
    }

    function test_aMaximisedWindowGoesFullScreenWhileThePlayerIsUp() {
        const window = testCase.Window.window
        window.showMaximized()
        tryCompare(window, "visibility", Window.Maximized, timeout)
        const view = open("فيلم", filmPath, ContentKind.Movie, 5013)
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        keyClick(Qt.Key_Escape)
        tryCompare(window, "visibility", Window.Maximized, timeout)
        keyClick(Qt.Key_F)
        tryCompare(window, "visibility", Window.FullScreen, timeout)
        mouseClick(child(view, "closeButton"))
        tryCompare(window, "visibility", Window.Maximized, timeout)
    }

    function test_removedWithoutAClickItStillSavesAndStops() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5014)
        waitForPlaying(view)
        view.controller.endScrub(0.6)
        tryVerify(() => view.controller.position >= 0.6, timeout)
        view.destroy()
        wait(0)
        verify(LocalStore.resumeFraction(ContentKind.Movie, 5014) >= 0.6)
    }

    function test_theVolumePopupSetsTheLevelAndMute() {
        const view = open("فيلم", filmPath, ContentKind.Movie, 5015)
        const popup = openMenu(child(view, "volumeButton"))
        const slider = findChild(popup.contentItem, "volumeSlider")
        verify(slider !== null)
        compare(slider.Accessible.name, "مستوى الصوت")
        // Right to left: the quiet end is on the right.
        mouseClick(slider, slider.width - slider.rightPadding - 2, slider.height / 2)
        tryVerify(() => view.controller.volume <= 5, timeout, String(view.controller.volume))
        mouseClick(slider, slider.leftPadding + 2, slider.height / 2)
        tryVerify(() => view.controller.volume >= 95, timeout, String(view.controller.volume))
        const mute = findChild(popup.contentItem, "muteButton")
        compare(mute.Accessible.name, "كتم الصوت")
        mouseClick(mute)
        verify(view.controller.muted)
        compare(child(view, "volumeButton").symbol, "speaker.slash.fill")
        mouseClick(mute)
        verify(!view.controller.muted)
        popup.close()
    }

    // For a person to look at: each kind and state, in a wide and a narrow window, light and
    // dark.
    function test_zz_screenshots() {
        if (testEnvironment.screenshotDirectory.length === 0)
            skip("KAVO_SCREENSHOTS is not set")
        const appearances = [[Appearance.Light, "light"], [Appearance.Dark, "dark"]]
        for (const [size, width, height] of [["wide", 1280, 720], ["narrow", 480, 800]]) {
            resizeWindow(width, height)
            let view = open("فيلم الاختبار الطويل بعنوان يمتد على السطر", slowFilmPath,
                            ContentKind.Movie, 5102)
            verify(child(view, "bufferingSpinner").visible)
            save(view, "film-buffering-" + size)
            view.destroy()

            view = open("فيلم الاختبار الطويل بعنوان يمتد على السطر", filmPath, ContentKind.Movie, 5100)
            // A narrow window has no room for the title between the buttons.
            compare(child(view, "titleBelow").visible, size === "narrow")
            compare(child(view, "title").opacity, size === "narrow" ? 0 : 1)
            waitForPlaying(view)
            tryVerify(() => view.controller.elapsedText !== "00:00", timeout)
            for (const [appearance, theme] of appearances) {
                Theme.forcedAppearance = appearance
                const suffix = theme + "-" + size
                showControls(view)
                save(view, "film-controls-" + suffix)
                for (const name of ["audioMenu", "subtitleMenu", "speedMenu", "volumeButton"]) {
                    const menu = openMenu(child(view, name))
                    save(view, "film-" + name + "-" + suffix)
                    menu.close()
                    tryVerify(() => !menu.visible, timeout)
                }
                mouseClick(child(view, "lockButton"))
                save(view, "film-locked-" + suffix)
                mouseClick(child(view, "unlockButton"))
            }
            Theme.forcedAppearance = -1
            const spot = videoPoint(view)
            mouseClick(view, spot.x, spot.y)
            tryVerify(() => !child(view, "controls").visible, timeout)
            save(view, "film-hidden-" + size)
            view.destroy()

            view = open("مسلسل الاختبار — الحلقة ٣", episodePath, ContentKind.Series, 7100)
            waitForPlaying(view)
            save(view, "episode-controls-" + size)
            view.destroy()

            view = open("قناة الاختبار", livePath, ContentKind.Live, 9100)
            view.canZap = true
            waitForPlaying(view)
            for (const [appearance, theme] of appearances) {
                Theme.forcedAppearance = appearance
                showControls(view)
                save(view, "live-controls-" + theme + "-" + size)
            }
            mouseClick(child(view, "lockButton"))
            save(view, "live-locked-" + size)
            view.destroy()

            view = open("فيلم مفقود", missingPath, ContentKind.Movie, 5101)
            tryVerify(() => view.controller.hasError, timeout)
            tryVerify(() => !child(view, "controls").visible, timeout)
            for (const [appearance, theme] of appearances) {
                Theme.forcedAppearance = appearance
                save(view, "error-" + theme + "-" + size)
            }
            view.destroy()
            wait(0)
        }
    }
}
