pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core
import Kavo.UI

// Posters, channel cards, the rating badge and the favourite heart, bound to the real store.
TestCase {
    id: testCase

    name: "Cards"
    visible: true
    width: 400
    height: 400
    when: windowShown

    Component {
        id: badgeComponent
        RatingBadge {}
    }
    Component {
        id: posterComponent
        PosterCard {
            width: 110
            title: "فيلم تجريبي"
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }
    Component {
        id: channelComponent
        ChannelCard {
            width: 358
        }
    }
    // Made as the application makes its screens: asynchronously, a piece at a time.
    Loader {
        id: sortLoader
        active: false
        asynchronous: true
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        // A URL rather than an inline component, which Qt 6.4 does not make asynchronously in a
        // bound file.
        source: "qrc:/qt/qml/Kavo/UI/components/SortMenu.qml"
    }
    Loader {
        id: seasonLoader
        active: false
        asynchronous: true
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
    ListModel {
        id: sixSeasons

        Component.onCompleted: {
            for (let season = 1; season <= 6; ++season)
                append({ season: season, episodeCount: season + 7 })
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    SignalSpy {
        id: clickSpy
        signalName: "clicked"
    }

    function test_ratingBadge_data(): var {
        return [
            { tag: "7.46", rating: 7.46, text: "7.5" },
            { tag: "8", rating: 8, text: "8.0" },
            { tag: "9.95", rating: 9.95, text: "9.9" },
            { tag: "zero", rating: 0, text: "" },
            { tag: "negative", rating: -2.5, text: "" },
            { tag: "none", rating: undefined, text: "" },
            { tag: "null", rating: null, text: "" },
        ]
    }

    function test_ratingBadge(data: var): void {
        const badge = createTemporaryObject(badgeComponent, testCase, { rating: data.rating })
        compare(badge.text, data.text)
        compare(badge.visible, data.text.length > 0)
        if (data.text.length > 0)
            verify(badge.implicitWidth > 20)
        else
            compare(badge.implicitWidth, 0)
    }

    function test_posterFallbacks_data(): var {
        return [
            { tag: "series", kind: ContentKind.Series, symbol: "film.stack" },
            { tag: "film", kind: ContentKind.Movie, symbol: "film" },
        ]
    }

    function test_posterFallbacks(data: var): void {
        for (const url of [undefined, "", "not a url"]) {
            const card = createTemporaryObject(posterComponent, testCase,
                                               { kind: data.kind, contentID: 5, imageURL: url })
            const poster = findChild(card, "poster")
            verify(poster.failed, "no picture for " + url)
            const symbol = findChild(poster, "fallbackSymbol")
            verify(symbol.visible)
            compare(symbol.name, data.symbol)
        }
    }

    function test_posterLayout(): void {
        const card = createTemporaryObject(posterComponent, testCase,
                                           { rating: 7.46, contentID: 77 })
        waitForRendering(card)
        const poster = findChild(card, "poster")
        compare(poster.width, 110)
        compare(poster.height, 165)
        // Right to left: the heart at the top left (trailing), the rating at the bottom right.
        const heart = findChild(card, "favoriteButton")
        compare(heart.mapToItem(poster, 0, 0).x, 8)
        compare(heart.mapToItem(poster, 0, 0).y, 8)
        const badge = findChild(card, "ratingBadge")
        compare(badge.text, "7.5")
        compare(badge.mapToItem(poster, badge.width, badge.height).x, 110 - 8)
        compare(badge.mapToItem(poster, badge.width, badge.height).y, 165 - 8)
        compare(card.Accessible.name, "فيلم تجريبي")
        compare(card.Accessible.role, Accessible.Button)
        // The heart tells a screen reader which film it marks.
        compare(heart.Accessible.name, "إضافة إلى المفضلة")
        compare(heart.Accessible.description, "فيلم تجريبي")
    }

    function test_posterAnswersKeysAndPress(): void {
        const card = createTemporaryObject(posterComponent, testCase)
        clickSpy.target = card
        clickSpy.clear()
        card.forceActiveFocus()
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(clickSpy.count, 2)
        mouseClick(card, card.width / 2, card.height - 5)
        compare(clickSpy.count, 3)
    }

    function test_favoriteTogglesInTheStore(): void {
        const card = createTemporaryObject(posterComponent, testCase,
                                           { kind: ContentKind.Series, contentID: 4242 })
        const heart = findChild(card, "favoriteButton")
        verify(!LocalStore.isFavorite(ContentKind.Series, 4242))
        compare(heart.favorite, false)
        compare(heart.Accessible.name, "إضافة إلى المفضلة")
        clickSpy.target = card
        clickSpy.clear()

        mouseClick(heart)
        verify(LocalStore.isFavorite(ContentKind.Series, 4242))
        verify(LocalStore.favoriteKeys.indexOf("series:4242") >= 0)
        compare(heart.favorite, true)
        compare(heart.Accessible.name, "إزالة من المفضلة")
        compare(clickSpy.count, 0, "the heart does not open the card")

        // A change made elsewhere reaches the heart.
        LocalStore.toggleFavorite(ContentKind.Series, 4242)
        compare(heart.favorite, false)
        LocalStore.toggleFavorite(ContentKind.Series, 4242)
        compare(heart.favorite, true)

        // The same id of another kind is another item.
        const film = createTemporaryObject(posterComponent, testCase,
                                           { kind: ContentKind.Movie, contentID: 4242 })
        compare(findChild(film, "favoriteButton").favorite, false)

        heart.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(!LocalStore.isFavorite(ContentKind.Series, 4242))
        compare(heart.favorite, false)
    }

    function test_channelCard(): void {
        const plain = createTemporaryObject(channelComponent, testCase,
                                            { channel: { name: "قناة الاختبار", hasArchive: false } })
        compare(plain.implicitHeight, 82)
        verify(!findChild(plain, "archiveLabel").visible)
        compare(findChild(plain, "logo").fallbackSystemImage, "tv")
        verify(findChild(plain, "logo").failed, "a channel without a logo shows the fallback")
        compare(plain.Accessible.name, "قناة الاختبار")

        const archived = createTemporaryObject(channelComponent, testCase,
                                               { channel: { name: "قناة", icon: "", hasArchive: true } })
        verify(findChild(archived, "archiveLabel").visible)
        compare(archived.implicitHeight, 82)
        clickSpy.target = archived
        clickSpy.clear()
        archived.forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(clickSpy.count, 1)
    }

    // The five orders in the menu's order, each choosing its option.
    function test_sortMenuListsTheOrdersInOrder(): void {
        sortLoader.active = true
        tryCompare(sortLoader, "status", Loader.Ready)
        const sort = sortLoader.item
        mouseClick(sort)
        tryVerify(() => sort.menu.opened)
        const expected = [
            { text: "الاسم", option: SortOption.Name },
            { text: "التصنيف", option: SortOption.Category },
            { text: "الأحدث", option: SortOption.Newest },
            { text: "الأكثر مشاهدة", option: SortOption.MostWatched },
            { text: "المفضلة", option: SortOption.Favorites },
        ]
        compare(sort.menu.count, expected.length)
        // A screen reader names the open menu by its title.
        compare(sort.menu.contentItem.parent.Accessible.name, "ترتيب")
        for (let i = 0; i < expected.length; ++i)
            compare(sort.menu.itemAt(i).text, expected[i].text, "row " + i)
        for (let i = expected.length - 1; i >= 0; --i) {
            sort.menu.itemAt(i).triggered()
            compare(sort.selection, expected[i].option, expected[i].text)
        }
        sort.menu.close()

        // Opened and closed from the keyboard, the button shows its focus ring again; in the
        // menu, the row the keyboard is on has its ring.
        sort.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        tryVerify(() => sort.menu.opened)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        tryVerify(() => sort.menu.itemAt(1).visualFocus, 5000, "the second row's ring")
        verify(sort.menu.itemAt(1).background.border.width > 0)
        compare(sort.menu.itemAt(0).background.border.width, 0)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sort.menu.visible)
        verify(sort.activeFocus)
        verify(sort.visualFocus, "the sort button's focus ring")
        sortLoader.active = false
    }

    // Made piece by piece, the seasons still come in order, each choosing itself.
    function test_seasonMenuListsTheSeasonsInOrder(): void {
        seasonLoader.setSource("qrc:/qt/qml/Kavo/UI/screens/browse/SeasonMenu.qml",
                               { seasons: sixSeasons, selectedSeason: 1, episodeCount: 8 })
        seasonLoader.active = true
        tryCompare(seasonLoader, "status", Loader.Ready)
        const picker = seasonLoader.item
        const chosen = createTemporaryObject(spyComponent, testCase, { target: picker, signalName: "chosen" })
        mouseClick(picker)
        tryVerify(() => picker.menu.opened)
        compare(picker.menu.count, sixSeasons.count)
        for (let i = 0; i < sixSeasons.count; ++i)
            verify(picker.menu.itemAt(i).text.startsWith(BrowseRules.seasonText(i + 1)), "row " + i)
        verify(picker.menu.itemAt(0).checked)
        picker.menu.itemAt(4).triggered()
        compare(chosen.signalArguments[0][0], 5)
        // The owner decides the season shown: the tick stays until it does.
        verify(picker.menu.itemAt(0).checked)
        verify(!picker.menu.itemAt(4).checked)
        picker.selectedSeason = 5
        verify(picker.menu.itemAt(4).checked)
        picker.menu.close()
        seasonLoader.active = false
    }
}
