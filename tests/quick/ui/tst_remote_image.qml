pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.UI
import Kavo.UI.Style

// Remote images against the posters kavo-panel serves: a hit, the cache, failures, a new
// address and loads that are abandoned. Every test uses addresses of its own, as the cache
// lives as long as the process.
TestCase {
    id: testCase

    name: "RemoteImage"
    visible: true
    width: 300
    height: 300
    when: windowShown

    readonly property int timeout: 20000

    Component {
        id: imageComponent
        RemoteImage {
            width: 120
            height: 180
            contentMode: RemoteImage.Fill
            fallbackSystemImage: "film"
        }
    }

    function poster(id: int): string {
        return testEnvironment.panelURL + "/images/movie/" + id + ".png"
    }

    function test_aPosterLoadsOnceAndThenComesFromTheCache(): void {
        const url = poster(910001)
        const first = createTemporaryObject(imageComponent, testCase, { url: url })
        verify(!first.loaded)
        verify(!first.failed)
        verify(findChild(first, "fallbackSymbol").visible === false)
        tryVerify(() => first.loaded, timeout)
        verify(!first.failed)
        compare(testEnvironment.requestCount(url), 1)

        // Shown at once, without asking the network again.
        const second = createTemporaryObject(imageComponent, testCase, { url: url })
        verify(second.loaded)
        compare(testEnvironment.requestCount(url), 1)

        // The picture is drawn: the poster's colours fill the item's corners' inside.
        waitForRendering(second)
        const picture = grabImage(second)
        const centre = picture.pixel(60, 90)
        verify(!Qt.colorEqual(centre, "transparent"))
    }

    function test_failures_data(): var {
        return [
            { tag: "404", url: testEnvironment.panelURL + "/images/nothing/910010.png", asked: 1 },
            { tag: "not an image", url: testEnvironment.panelURL + "/player_api.php?username=demo&password=demo&n=910011", asked: 1 },
            { tag: "refused", url: "http://127.0.0.1:9/910012.png", asked: 1 },
        ]
    }

    function test_failures(data: var): void {
        const image = createTemporaryObject(imageComponent, testCase, { url: data.url })
        tryVerify(() => image.failed, timeout)
        verify(!image.loaded)
        verify(findChild(image, "fallbackSymbol").visible)
        compare(testEnvironment.requestCount(data.url), data.asked)
    }

    function test_noAddressFailsWithoutAsking_data(): var {
        return [
            { tag: "undefined", url: undefined },
            { tag: "null", url: null },
            { tag: "empty", url: "" },
            { tag: "not a URL", url: "not a url" },
            { tag: "relative", url: "images/movie/1.png" },
        ]
    }

    function test_noAddressFailsWithoutAsking(data: var): void {
        const image = createTemporaryObject(imageComponent, testCase, { url: data.url })
        verify(image.failed)
        verify(findChild(image, "fallbackSymbol").visible)
        if (typeof data.url === "string" && data.url.length > 0)
            compare(testEnvironment.requestCount(data.url), 0)
    }

    function test_aNewAddressClearsThePicture(): void {
        const image = createTemporaryObject(imageComponent, testCase, { url: poster(910002) })
        tryVerify(() => image.loaded, timeout)
        image.url = poster(910003)
        verify(!image.loaded, "the old picture is gone at once")
        verify(!image.failed)
        tryVerify(() => image.loaded, timeout)
        image.url = "broken"
        verify(!image.loaded)
        verify(image.failed)
        image.url = poster(910002)
        verify(image.loaded, "back to a cached address")
        verify(!image.failed)
    }

    function test_anAbandonedLoadLeavesNoTrace(): void {
        const abandoned = poster(910004)
        const image = createTemporaryObject(imageComponent, testCase, { url: abandoned })
        compare(testEnvironment.requestCount(abandoned), 1)
        image.url = poster(910005)
        tryVerify(() => image.loaded, timeout)
        // Nothing of the first address reached the cache.
        const again = createTemporaryObject(imageComponent, testCase, { url: abandoned })
        verify(!again.loaded)
        tryVerify(() => again.loaded, timeout)
        compare(testEnvironment.requestCount(abandoned), 2)

        // Hidden while loading: nothing lands either, and shown again it starts over.
        const hidden = poster(910006)
        const goingAway = createTemporaryObject(imageComponent, testCase, { url: hidden })
        goingAway.visible = false
        const later = createTemporaryObject(imageComponent, testCase, { url: poster(910007) })
        tryVerify(() => later.loaded, timeout)
        verify(!goingAway.loaded)
        verify(!goingAway.failed)
        const after = createTemporaryObject(imageComponent, testCase, { url: hidden })
        verify(!after.loaded)
        goingAway.visible = true
        tryVerify(() => goingAway.loaded, timeout)
    }

    function test_onlyShownImagesLoad(): void {
        const url = poster(910008)
        const image = createTemporaryObject(imageComponent, testCase, { url: url, visible: false })
        compare(testEnvironment.requestCount(url), 0)
        verify(!image.failed)
        image.visible = true
        compare(testEnvironment.requestCount(url), 1)
        tryVerify(() => image.loaded, timeout)
    }

    Component {
        id: decoratedComponent

        Item {
            readonly property alias image: image
            readonly property alias badge: badge

            width: 120
            height: 180

            RemoteImage {
                id: image

                anchors.fill: parent
                url: testCase.poster(910040)
                contentMode: RemoteImage.Fill
                radius: 16
                borderWidth: 2
                borderColor: "#ff0000"
                overlays: [badge]
            }
            CapsuleLabel {
                id: badge

                x: 10
                y: 10
                text: "7.5"
                symbol: "star.fill"
                symbolSize: 13
                horizontalPadding: 7
                verticalPadding: 3
                fill: "#00ff00"
                color: "#ffffff"
            }
        }
    }

    // Whether the pixel of the window at `x`, `y` (in `item`) is close to `color`.
    function near(item: Item, x: real, y: real, color: var): bool {
        const at = item.mapToItem(null, x, y)
        const shot = grabImage(testCase)
        const pixel = shot.pixel(Math.round(at.x), Math.round(at.y))
        return Math.abs(pixel.r - color.r) < 0.15 && Math.abs(pixel.g - color.g) < 0.15
            && Math.abs(pixel.b - color.b) < 0.15
    }

    function test_theBorderAndOverlaysAreDrawnIntoThePicture(): void {
        const green = Qt.rgba(0, 1, 0, 1)
        const red = Qt.rgba(1, 0, 0, 1)
        const card = createTemporaryObject(decoratedComponent, testCase)
        const badge = card.badge
        tryVerify(() => card.image.loaded, timeout)
        waitForRendering(card)
        verify(badge.width > 30 && badge.height > 13, "the capsule fits its line")
        // The capsule's end, clear of its star and text, and the border on the left edge.
        tryVerify(() => near(badge, badge.width - 3, badge.height / 2, green), 2000)
        verify(near(card.image, 1, 90, red))
        verify(!near(card.image, 60, 120, green))

        // The picture follows the overlay as it moves and hides.
        badge.y = 110
        tryVerify(() => near(badge, badge.width - 3, badge.height / 2, green), 2000)
        verify(!near(card.image, 10 + badge.width - 3, 10 + badge.height / 2, green))
        badge.visible = false
        tryVerify(() => !near(card.image, 10 + badge.width - 3, 110 + badge.height / 2, green), 2000)

        // With no text, the capsule takes no room.
        badge.text = ""
        compare(badge.implicitWidth, 0)
        compare(badge.implicitHeight, 0)
    }
}
