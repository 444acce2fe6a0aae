pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import QtTest
import Kavo.Core
import Kavo.UI.Style
import Kavo.Player

// The player and the programme guide, over the real library, guide and panel: a live channel
// shows what is on now and next under its title and offers its guide; a past programme played
// from the channel's archive has the film's controls, counts a play of the channel and saves
// no position.
TestCase {
    id: testCase

    name: "PlayerGuide"
    visible: true
    width: 1280
    height: 720
    when: windowShown

    readonly property int timeout: 30000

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
        id: scheduleComponent

        ChannelSchedule {
            guide: ProgrammeGuide
        }
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind === LoadPhase.Idle)
            LibraryViewModel.requestStart()
        tryCompare(LibraryViewModel.phase, "kind", LoadPhase.Ready, timeout)
        tryVerify(() => ProgrammeGuide.hasGuide, timeout)
    }

    function cleanup(): void {
        Theme.forcedAppearance = -1
        resizeWindow(1280, 720)
    }

    // The window and the test's root item take the size together.
    function resizeWindow(width: int, height: int): void {
        const window = testCase.Window.window
        window.width = width
        window.height = height
        testCase.width = width
        testCase.height = height
        tryVerify(() => stage.width === width && stage.height === height, timeout)
    }

    function open(item: var): PlayerView {
        const view = createTemporaryObject(playerComponent, stage, { item: item, width: stage.width, height: stage.height })
        verify(view !== null)
        return view
    }

    function child(view: Item, name: string): QtObject {
        const found = findChild(view, name)
        verify(found !== null, name)
        return found
    }

    function save(view: Item, name: string): void {
        if (testEnvironment.screenshotDirectory.length === 0)
            return
        waitForRendering(view)
        grabImage(view).save(testEnvironment.screenshotDirectory + "/player-" + name + ".png")
    }

    function test_aLiveChannelShowsNowAndNextUnderItsTitle(): void {
        const channel = testEnvironment.guideChannel(true)
        verify(channel.id !== undefined)
        const view = open(testEnvironment.playableItem(channel.name, "/live/demo/demo/" + channel.id + ".m3u8",
                                                       ContentKind.Live, channel.id))
        const line = child(view, "programmeLine")
        tryVerify(() => line.nowNext.hasNow && line.nowNext.hasNext, timeout)
        verify(line.visible)
        compare(line.nowNext.channelID, channel.id)
        compare(child(view, "nowLine").text, line.nowNext.nowTitle)
        compare(child(view, "nextLine").text, line.nowNext.nextTitle)
        compare(line.nowNext.nextStart.getTime(), line.nowNext.nowStop.getTime())
        // Under the title, inside the top bar.
        const title = child(view, "title")
        verify(line.mapToItem(view, 0, 0).y >= title.mapToItem(view, 0, title.height).y - 0.5)

        // The guide button asks for the channel's guide.
        const guideButton = child(view, "guideButton")
        verify(guideButton.visible)
        compare(guideButton.Accessible.name, "دليل البرامج")
        const asked = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "guideRequested" })
        mouseClick(guideButton)
        compare(asked.count, 1)
        view.destroy()
        for (const [size, width, height] of [["wide", 1280, 720], ["narrow", 420, 800]]) {
            resizeWindow(width, height)
            const shown = open(testEnvironment.playableItem(channel.name, "/live/demo/demo/" + channel.id + ".m3u8",
                                                            ContentKind.Live, channel.id))
            tryVerify(() => child(shown, "programmeLine").visible, timeout)
            for (const [appearance, theme] of [[Appearance.Light, "light"], [Appearance.Dark, "dark"]]) {
                Theme.forcedAppearance = appearance
                save(shown, "live-guide-" + theme + "-" + size)
            }
            shown.destroy()
        }
    }

    function test_aChannelWithoutGuideShowsNoProgrammeLine(): void {
        const channel = testEnvironment.channelWithoutGuide()
        verify(channel.id !== undefined)
        const view = open(testEnvironment.playableItem(channel.name, "/live/demo/demo/" + channel.id + ".m3u8",
                                                       ContentKind.Live, channel.id))
        waitForRendering(view)
        verify(!child(view, "programmeLine").visible)
    }

    function test_aPastProgrammeFromTheArchivePlaysAsARecordingAndSavesNothing(): void {
        const channel = testEnvironment.guideChannel(true)
        const schedule = createTemporaryObject(scheduleComponent, testCase, { channelID: channel.id })
        tryCompare(schedule, "loading", false, timeout)
        verify(schedule.currentIndex > 0)
        const url = schedule.catchupURL(schedule.currentIndex - 1)
        verify(url.toString().length > 0)

        const key = "live:" + channel.id
        const playsBefore = LocalStore.watchCounts[key] ?? 0
        const view = open(testEnvironment.catchupItem(channel.name + " — برنامج", url, channel.id))
        const dismissed = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "dismissed" })
        verify(!view.viewState.isLive)
        compare(view.viewState.resumeFraction, 0)
        for (const name of ["skipBackwardButton", "skipForwardButton", "scrubBar", "elapsedText", "speedMenu",
                            "remainingText"])
            verify(child(view, name).visible, name)
        verify(!child(view, "liveBadge").visible)
        verify(!child(view, "guideButton").visible)
        verify(!child(view, "programmeLine").visible)
        compare(LocalStore.watchCounts[key], playsBefore + 1)
        tryVerify(() => view.controller.isPlaying || view.controller.hasError, timeout)
        verify(!view.controller.hasError, "the archive's address plays")
        save(view, "catchup")

        mouseClick(child(view, "closeButton"))
        compare(dismissed.count, 1)
        verify(!(key in LocalStore.resume))
        compare(LocalStore.watchCounts[key], playsBefore + 1)
        verify(!(("movie:" + channel.id) in LocalStore.watchCounts))
    }
}
