pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The programme guide on screen over the real library, guide and panel, right to left: a
// channel card's programme on now and its progress, a channel's guide with the programme on
// now marked and its days to switch between, past programmes played from the archive as
// recordings, a channel without archive offering none, and the channel menu that opens the
// guide. Days are counted where it is about noon, so today has programmes before and after
// the one on now.
TestCase {
    id: testCase

    name: "Guide"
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
        id: cardComponent

        ChannelCard {
            width: 358
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }
    Component {
        id: guideComponent

        ChannelGuideView {
            presenter: player
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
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
                onOpenGuide: (channelID, channelName) => stack.openGuide(channelID, channelName)
            }
        }
    }
    Component {
        id: scheduleComponent

        ChannelSchedule {
            guide: ProgrammeGuide
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind === LoadPhase.Idle)
            LibraryViewModel.requestStart()
        tryCompare(LibraryViewModel.phase, "kind", LoadPhase.Ready, timeout)
        // The guide is downloaded in the background once the catalogue is on screen.
        tryVerify(() => ProgrammeGuide.hasGuide, timeout)
    }

    function cleanup(): void {
        player.dismiss()
        Theme.forcedAppearance = -1
    }

    function openGuide(channel: var, width: real, height: real): ChannelGuideView {
        verify(channel.id !== undefined, "a channel of that kind")
        const view = createTemporaryObject(guideComponent, testCase, {
            channelID: channel.id, channelName: channel.name, width: width, height: height
        })
        verify(view !== null)
        tryCompare(view.schedule, "loading", false, timeout)
        tryVerify(() => view.list.count > 0, timeout)
        return view
    }

    function row(view: ChannelGuideView, index: int): ProgrammeRow {
        view.list.positionViewAtIndex(index, ListView.Contain)
        tryVerify(() => view.list.itemAtIndex(index) !== null)
        return view.list.itemAtIndex(index) as ProgrammeRow
    }

    function rows(view: ChannelGuideView): var {
        const out = []
        for (let i = 0; i < view.list.count; ++i)
            out.push(row(view, i))
        return out
    }

    // The strip's chip for a day, brought into sight.
    function dayChip(view: ChannelGuideView, index: int): Item {
        const strip = findChild(view, "dayStrip")
        strip.positionViewAtIndex(index, ListView.Contain)
        tryVerify(() => strip.itemAtIndex(index) !== null, timeout, "day " + index)
        const chip = strip.itemAtIndex(index)
        compare(chip.objectName, "day" + index)
        waitForRendering(strip)
        return chip
    }

    function chooseDay(view: ChannelGuideView, index: int): void {
        const chip = dayChip(view, index)
        mouseClick(chip)
        compare(view.days.currentIndex, index)
        tryCompare(view.schedule, "loading", false, timeout)
    }

    function save(item: Item, name: string): void {
        item.z = ++testCase.topmost
        waitForRendering(item)
        const image = grabImage(item)
        verify(image.width > 0)
        if (testEnvironment.screenshotDirectory.length > 0)
            image.save(testEnvironment.screenshotDirectory + "/" + name + ".png")
    }

    function test_aCardShowsTheProgrammeOnNowWithItsProgress(): void {
        const channel = testEnvironment.guideChannel(false)
        const card = createTemporaryObject(cardComponent, testCase, { channel: channel })
        tryVerify(() => card.nowNext.hasNow, timeout)

        // What the stored schedule has on now, read apart from the card's window in memory.
        const schedule = createTemporaryObject(scheduleComponent, testCase, { channelID: channel.id })
        tryCompare(schedule, "loading", false, timeout)
        verify(schedule.currentIndex >= 0)
        const model = schedule.programmes
        const on = model.index(schedule.currentIndex, 0)
        const title = findChild(card, "nowTitle")
        verify(title.visible)
        compare(title.text, model.data(on, ProgrammeListModel.TitleRole))
        compare(card.nowNext.nowStart.getTime(), model.data(on, ProgrammeListModel.StartRole).getTime())
        compare(card.Accessible.description, "يُعرض الآن: " + title.text)

        // The line shows how far the programme has come, filled from the leading (right) edge.
        const start = card.nowNext.nowStart.getTime()
        const stop = card.nowNext.nowStop.getTime()
        fuzzyCompare(card.nowNext.progress, (Date.now() - start) / (stop - start), 0.01)
        const line = findChild(card, "nowProgress")
        verify(line.visible)
        const fill = findChild(line, "fill")
        fuzzyCompare(fill.width, line.width * card.nowNext.progress, 0.5)
        fuzzyCompare(fill.mapToItem(line, fill.width, 0).x, line.width, 0.5)
        // Name, programme and line fit the card with its padding.
        waitForRendering(card)
        verify(line.mapToItem(card, 0, line.height).y <= card.height - card.bottomPadding + 0.5)
    }

    function test_aCardWithoutGuideShowsNothingMore(): void {
        const channel = testEnvironment.channelWithoutGuide()
        verify(channel.id !== undefined, "a channel without guide")
        const card = createTemporaryObject(cardComponent, testCase, { channel: channel })
        waitForRendering(card)
        verify(!card.nowNext.hasNow)
        verify(!findChild(card, "nowTitle").visible)
        verify(!findChild(card, "nowProgress").visible)
        compare(card.Accessible.description, "")
    }

    function test_theGuideMarksTheProgrammeOnNowAndSwitchesDays(): void {
        const view = openGuide(testEnvironment.guideChannel(true), 1280, 800)
        verify(view.schedule.hasArchive)
        const today = view.days.todayIndex
        // The archive reaches back at least a day; the guide a week ahead.
        verify(today >= 1, "yesterday is listed")
        verify(today < view.days.days.length - 1, "tomorrow is listed")
        compare(view.days.currentIndex, today)
        compare(view.days.days[today].title, "اليوم")
        compare(view.days.days[today - 1].title, "أمس")
        compare(view.days.days[today + 1].title, "غداً")

        const current = view.schedule.currentIndex
        verify(current > 0, "programmes before the one on now")
        verify(current < view.list.count - 1, "programmes after it")
        for (const [index, shown] of rows(view).entries()) {
            compare(shown.isNow, index === current, "row " + index)
            compare(findChild(shown, "nowBadge").visible, index === current)
            compare(findChild(shown, "progress").visible, index === current)
            compare(shown.isPast, index < current)
        }
        compare(row(view, current).Accessible.name.endsWith("، يُعرض الآن"), true)

        // Yesterday: all over, nothing on now.
        chooseDay(view, today - 1)
        compare(view.schedule.currentIndex, -1)
        verify(view.list.count > 0)
        for (const shown of rows(view)) {
            verify(shown.isPast)
            verify(!shown.isNow)
        }
        // Tomorrow: nothing over, nothing the archive keeps.
        chooseDay(view, today + 1)
        compare(view.schedule.currentIndex, -1)
        for (const shown of rows(view)) {
            verify(!shown.isPast)
            verify(!shown.hasArchive)
            verify(!shown.enabled)
        }
        // Back to today from the keyboard: the programme on now is marked again and in sight.
        const chip = dayChip(view, today)
        chip.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(view.days.currentIndex, today)
        compare(view.schedule.currentIndex, current)
        const onNow = view.list.itemAtIndex(current)
        verify(onNow !== null && onNow.isNow)
        verify(onNow.y + onNow.height > view.list.contentY && onNow.y < view.list.contentY + view.list.height)
    }

    function test_aPastProgrammeWithArchivePlaysAsARecording(): void {
        const channel = testEnvironment.guideChannel(true)
        const view = openGuide(channel, 1280, 800)
        const current = view.schedule.currentIndex
        const past = row(view, current - 1)
        verify(past.hasArchive)
        verify(findChild(past, "archiveMark").visible)
        compare(past.Accessible.name.endsWith("، متاح من الأرشيف"), true)
        mouseClick(past)
        verify(player.presenting)
        compare(player.item.catchup, true)
        compare(player.item.kind, ContentKind.Live)
        compare(player.item.contentID, channel.id)
        compare(player.item.title, channel.name + " — " + past.title)
        compare(player.item.url, view.schedule.catchupURL(current - 1))
        verify(player.item.url.toString().indexOf("/timeshift/demo/demo/") > 0)

        // The programme on now plays the channel live; keys press rows as well.
        const onNow = row(view, current)
        onNow.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(player.item.catchup, false)
        compare(player.item.url, LibraryViewModel.liveURL(channel.id))
        compare(player.item.title, channel.name)

        // One still to come offers nothing.
        player.dismiss()
        mouseClick(row(view, current + 1))
        verify(!player.presenting)
    }

    function test_aChannelWithoutArchiveOffersNone(): void {
        const view = openGuide(testEnvironment.guideChannel(false), 1280, 800)
        verify(!view.schedule.hasArchive)
        const current = view.schedule.currentIndex
        verify(current > 0)
        for (const shown of rows(view)) {
            verify(!shown.hasArchive)
            verify(!findChild(shown, "archiveMark").visible)
        }
        for (let i = 0; i < current; ++i)
            compare(view.schedule.catchupURL(i).toString(), "")
        mouseClick(row(view, current - 1))
        verify(!player.presenting)
        verify(!row(view, current - 1).enabled)
    }

    function test_theChannelMenuOpensTheGuide(): void {
        const stack = createTemporaryObject(liveTab, testCase, { width: 1280, height: 800 })
        const page = stack.currentItem
        tryVerify(() => page.filter.count > 0, timeout)
        tryVerify(() => page.grid.view.itemAtIndex(0) !== null, timeout)
        const card = page.grid.view.itemAtIndex(0)
        const menu = page.channelMenu

        // The menu key opens it, and its first entry plays the channel.
        card.forceActiveFocus()
        keyClick(Qt.Key_Menu)
        tryVerify(() => menu.opened, timeout)
        compare(menu.itemAt(0).Accessible.name, "تشغيل")
        compare(menu.itemAt(1).Accessible.name, "دليل البرامج")
        mouseClick(menu.itemAt(0))
        verify(player.presenting)
        compare(player.item.contentID, card.channel.id)
        player.dismiss()
        tryVerify(() => !menu.visible, timeout)

        // A right click opens it too, at the pointer, reading leftwards from it as the page
        // does; its second entry opens the channel's guide.
        mouseClick(card, card.width * 0.8, card.height * 0.3, Qt.RightButton)
        tryVerify(() => menu.opened, timeout)
        const point = card.mapToItem(menu.parent, card.width * 0.8, card.height * 0.3)
        fuzzyCompare(menu.x + menu.width, point.x, 1)
        fuzzyCompare(menu.y, point.y, 1)
        mouseClick(menu.itemAt(1))
        tryCompare(stack, "busy", false)
        compare(stack.depth, 2)
        const guide = stack.currentItem
        compare(guide.channelID, card.channel.id)
        compare(guide.channelName, card.name)
        compare(findChild(guide, "channelName").text, card.name)
        mouseClick(guide.backButton)
        tryCompare(stack, "busy", false)
        compare(stack.depth, 1)
    }

    function test_theChannelMenuPlaysItsChannelAfterTheListChanged(): void {
        const stack = createTemporaryObject(liveTab, testCase, { width: 1280, height: 800 })
        const page = stack.currentItem
        tryVerify(() => page.filter.count > 2, timeout)
        tryVerify(() => page.grid.view.itemAtIndex(1) !== null, timeout)
        const card = page.grid.view.itemAtIndex(1)
        const chosen = { id: card.channel.id, name: card.channel.name }
        const menu = page.channelMenu
        mouseClick(card, card.width / 2, card.height / 2, Qt.RightButton)
        tryVerify(() => menu.opened, timeout)

        // A search finishes while the menu is open: the channel moves to another row.
        page.search = chosen.name
        tryCompare(page.filter, "waitingForTyping", false, timeout)
        tryVerify(() => page.filter.items.rowOf(chosen.id) === 0, timeout)
        mouseClick(menu.itemAt(0))
        verify(player.presenting)
        compare(player.item.contentID, chosen.id)
        player.dismiss()
        tryVerify(() => !menu.visible, timeout)

        // Gone from the list while the menu was open: nothing plays rather than another.
        const first = page.grid.view.itemAtIndex(0)
        mouseClick(first, first.width / 2, first.height / 2, Qt.RightButton)
        tryVerify(() => menu.opened, timeout)
        page.search = "zzzzzz"
        tryCompare(page.filter, "count", 0, timeout)
        mouseClick(menu.itemAt(0))
        verify(!player.presenting)
    }

    function test_pictures_data(): var {
        const out = []
        for (const size of [{ name: "wide", width: 1280, height: 800 }, { name: "narrow", width: 420, height: 800 }])
            for (const look of [{ name: "light", value: Appearance.Light }, { name: "dark", value: Appearance.Dark }])
                out.push({ tag: size.name + "-" + look.name, width: size.width, height: size.height,
                           appearance: look.value })
        return out
    }

    function test_pictures(data: var): void {
        Theme.forcedAppearance = data.appearance
        const view = openGuide(testEnvironment.guideChannel(true), data.width, data.height)
        save(view, "guide-today-" + data.tag)
        view.list.positionViewAtIndex(Math.max(0, view.schedule.currentIndex - 3), ListView.Beginning)
        save(view, "guide-archive-" + data.tag)
        chooseDay(view, view.days.todayIndex + 2)
        save(view, "guide-later-" + data.tag)
        chooseDay(view, view.days.todayIndex - 1)
        save(view, "guide-yesterday-" + data.tag)

        const plain = openGuide(testEnvironment.guideChannel(false), data.width, data.height)
        save(plain, "guide-no-archive-" + data.tag)
    }
}
