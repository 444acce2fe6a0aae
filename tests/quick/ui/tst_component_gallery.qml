pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The shared components as the screens place them, over the real catalogue, in both themes,
// narrow and wide: a browse page of posters, one of channels, and the cards in their loading,
// failed and loaded states with the sort menu open. Saved as pictures when asked to.
TestCase {
    id: testCase

    name: "ComponentGallery"
    visible: true
    width: 1100
    height: 900
    when: windowShown

    readonly property int timeout: 30000
    // An address whose answer never comes while the gallery is shown.
    readonly property string stalled: testEnvironment.panelURL
                                      + "/fault/delay=600000/player_api.php?username=demo&password=demo"

    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }

    Component {
        id: moviesPage

        Rectangle {
            id: page

            color: Theme.background
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            property alias grid: grid

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                AppHeader {
                    Layout.fillWidth: true
                    title: "أفلام"
                    subtitle: LibraryViewModel.movieModel.count + " فيلم"
                    searchPrompt: "ابحث عن فيلم"
                    trailing: SortMenu {}
                }
                CategoryChips {
                    Layout.fillWidth: true
                    categories: LibraryViewModel.movieCategoryModel
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Theme.stroke
                    opacity: 0.4
                }
                ContentGrid {
                    id: grid

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    density: GridDensity.Posters
                    model: LibraryViewModel.movieModel
                    delegate: PosterCard {
                        required property var model
                        required property string name
                        required rating

                        width: grid.itemWidth
                        title: name
                        imageURL: model.icon
                        kind: ContentKind.Movie
                        contentID: model.id
                    }
                }
            }
        }
    }

    Component {
        id: channelsPage

        Rectangle {
            id: page

            color: Theme.background
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            property alias grid: grid

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                AppHeader {
                    Layout.fillWidth: true
                    title: "البث المباشر"
                    subtitle: LibraryViewModel.liveChannelModel.count + " قناة"
                    search: "قناة"
                    searchPrompt: "ابحث عن قناة"
                    trailing: AppBarButton {
                        systemImage: "heart.fill"
                        label: "المفضلة"
                    }
                }
                CategoryChips {
                    Layout.fillWidth: true
                    categories: LibraryViewModel.liveCategoryModel
                    selection: LibraryViewModel.liveCategoryModel.count > 1 ? "2" : undefined
                }
                ContentGrid {
                    id: grid

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    density: GridDensity.Rows
                    model: LibraryViewModel.liveChannelModel
                    delegate: ChannelCard {
                        required property var model

                        width: grid.itemWidth
                        channel: model
                    }
                }
            }
        }
    }

    Component {
        id: statesPage

        Rectangle {
            id: page

            color: Theme.background
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            property alias sortMenu: sortMenu
            property alias loadedPoster: loadedPoster
            property alias loadedChannel: loadedChannel
            property alias failedPoster: failedPoster

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: 16
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16

                    SectionHeader {
                        Layout.fillWidth: true
                        title: "حالات الصور"
                        subtitle: "محمّلة، قيد التحميل، بلا صورة، معطوبة"
                    }
                    SortMenu {
                        id: sortMenu
                        selection: SortOption.Newest
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 14

                    PosterCard {
                        id: loadedPoster
                        width: 110
                        title: "فيلم محمّل بعنوان طويل جدًا"
                        imageURL: testEnvironment.panelURL + "/images/movie/1003.png"
                        rating: 7.46
                        contentID: 1003
                        Component.onCompleted: if (!LocalStore.isFavorite(ContentKind.Movie, 1003)) LocalStore.toggleFavorite(ContentKind.Movie, 1003)
                    }
                    PosterCard {
                        width: 110
                        title: "Loading film"
                        imageURL: testCase.stalled
                        rating: 8
                    }
                    PosterCard {
                        width: 110
                        title: "مسلسل بلا صورة"
                        kind: ContentKind.Series
                        rating: 0
                    }
                    PosterCard {
                        id: failedPoster
                        width: 110
                        title: "فيلم صورته معطوبة"
                        imageURL: testEnvironment.panelURL + "/images/nothing/1.png"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 14

                    ChannelCard {
                        id: loadedChannel
                        Layout.fillWidth: true
                        channel: ({ name: "قناة بشعار وأرشيف", icon: testEnvironment.panelURL + "/images/live/7.png", hasArchive: true })
                    }
                    ChannelCard {
                        Layout.fillWidth: true
                        channel: ({ name: "Channel still loading its logo", icon: testCase.stalled, hasArchive: false })
                    }
                    ChannelCard {
                        Layout.fillWidth: true
                        channel: ({ name: "قناة بلا شعار", hasArchive: false })
                    }
                }
                RowLayout {
                    Layout.leftMargin: 16
                    spacing: 10
                    RatingBadge { rating: 7.46 }
                    RatingBadge { rating: 8 }
                    RatingBadge { rating: 0 }
                    RatingBadge { rating: undefined }
                }
                SearchField {
                    Layout.fillWidth: true
                    prompt: "ابحث في كل المحتوى"
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    function initTestCase(): void {
        if (LibraryViewModel.phase.kind !== LoadPhase.Ready) {
            LibraryViewModel.requestStart()
            startSpy.wait(timeout)
        }
    }

    function cleanupTestCase(): void {
        Theme.forcedAppearance = -1
        if (LocalStore.isFavorite(ContentKind.Movie, 1003))
            LocalStore.toggleFavorite(ContentKind.Movie, 1003)
    }

    // Every picture in sight has loaded or failed.
    function settled(item: var): bool {
        for (let i = 0; i < item.view.count; ++i) {
            const cell = item.view.itemAtIndex(i)
            if (!cell)
                continue
            const image = findChild(cell, "poster") || findChild(cell, "logo")
            if (image && !image.loaded && !image.failed)
                return false
        }
        return true
    }

    function save(item: var, name: string): void {
        waitForRendering(item)
        const image = grabImage(item)
        verify(image.width > 0)
        if (testEnvironment.screenshotDirectory.length > 0)
            image.save(testEnvironment.screenshotDirectory + "/" + name + ".png")
    }

    function test_gallery_data(): var {
        return [
            { tag: "narrow light", width: 390, height: 844, appearance: Appearance.Light },
            { tag: "narrow dark", width: 390, height: 844, appearance: Appearance.Dark },
            { tag: "wide light", width: 1100, height: 900, appearance: Appearance.Light },
            { tag: "wide dark", width: 1100, height: 900, appearance: Appearance.Dark },
        ]
    }

    function test_gallery(data: var): void {
        Theme.forcedAppearance = data.appearance
        const suffix = data.tag.replace(" ", "-")
        const size = { width: data.width, height: data.height }

        const movies = createTemporaryObject(moviesPage, testCase, size)
        tryVerify(() => settled(movies.grid), timeout)
        save(movies, "components-movies-" + suffix)

        const channels = createTemporaryObject(channelsPage, testCase, size)
        tryVerify(() => settled(channels.grid), timeout)
        save(channels, "components-channels-" + suffix)

        const states = createTemporaryObject(statesPage, testCase, size)
        tryVerify(() => findChild(states.loadedPoster, "poster").loaded, timeout)
        tryVerify(() => findChild(states.loadedChannel, "logo").loaded, timeout)
        // The keyboard's focus on a channel card, the pointer over a poster.
        states.loadedChannel.forceActiveFocus(Qt.TabFocusReason)
        mouseMove(states.failedPoster, 30, 30)
        tryVerify(() => states.failedPoster.hovered, timeout)
        verify(states.loadedChannel.visualFocus)
        save(states, "components-states-" + suffix)
        states.sortMenu.clicked()
        tryVerify(() => states.sortMenu.menu.opened, timeout)
        save(states, "components-menu-" + suffix)
        states.sortMenu.menu.close()
    }
}
