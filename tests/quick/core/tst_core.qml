pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core

// The core as the screens use it: every action started from QML ends with its signal, and
// what the screens read (phase, lists through their roles, account, favourites, history,
// continue watching) follows the real objects.
TestCase {
    id: testCase

    name: "Core"

    readonly property int timeout: 30000

    SignalSpy {
        id: startSpy
        target: LibraryViewModel
        signalName: "startFinished"
    }
    SignalSpy {
        id: retrySpy
        target: LibraryViewModel
        signalName: "retryFinished"
    }
    SignalSpy {
        id: syncSpy
        target: LibraryViewModel
        signalName: "syncFinished"
    }
    SignalSpy {
        id: switchSpy
        target: LibraryViewModel
        signalName: "switchServerFinished"
    }
    SignalSpy {
        id: refreshSpy
        target: AppControl
        signalName: "refreshFinished"
    }
    SignalSpy {
        id: clearSpy
        target: LocalStore
        signalName: "catalogCacheCleared"
    }

    // One object per film, made from the model's roles as a delegate would be.
    Instantiator {
        id: films

        model: LibraryViewModel.movieModel
        delegate: QtObject {
            required property var model
            required property string name
            required property bool isFavorite
            required property double resumeFraction
            required property string categoryName
            property int favoriteChanges: 0

            onIsFavoriteChanged: favoriteChanges += 1
        }
    }

    Instantiator {
        id: favoriteFilms

        model: LibraryViewModel.favoriteMovieModel
        delegate: QtObject {
            required property string name
        }
    }

    Component {
        id: seriesLoader

        SeriesDetailLoader {
            library: LibraryViewModel
        }
    }

    function test_1_startShowsTheCatalogue() {
        compare(LibraryViewModel.phase.kind, LoadPhase.Idle)
        LibraryViewModel.requestStart()
        startSpy.wait(timeout)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)
        compare(LibraryViewModel.usingCachedData, false)
        compare(LibraryViewModel.movieModel.count, 300)
        compare(LibraryViewModel.liveChannelModel.count, 60)
        compare(LibraryViewModel.seriesModel.count, 40)
        verify(LibraryViewModel.movieCategoryModel.count > 0)
        compare(films.count, 300)
        const first = films.objectAt(0)
        verify(first.name.length > 0)
        verify(first.categoryName.length > 0, "the film's category is named")
        compare(first.isFavorite, false)
    }

    function test_2_account() {
        const account = LibraryViewModel.account
        verify(account !== null && account !== undefined)
        compare(account.username, "demo")
        compare(account.status, "Active")
        verify(account.maxConnections >= account.activeConnections)
    }

    function test_3_streamAddresses() {
        const film = films.objectAt(0).model
        const filmURL = LibraryViewModel.movieURL(film.id).toString()
        verify(filmURL.indexOf("/movie/demo/demo/" + film.id + ".") > 0, filmURL)
        const live = LibraryViewModel.liveURL(7).toString()
        verify(live.endsWith("/live/demo/demo/7.m3u8"), live)
        compare(LibraryViewModel.movieURL(-12345).toString(), "")
        const episode = LibraryViewModel.episodeURL("55", "mkv").toString()
        verify(episode.endsWith("/series/demo/demo/55.mkv"), episode)
    }

    function test_3_recordsByName() {
        const row = LibraryViewModel.movieModel.get(0)
        const record = LibraryViewModel.movieRecord(row.id)
        compare(record.name, row.name)
        compare(record.plot, row.plot)
        compare(record.categoryID, row.categoryID)
        compare(row.isFavorite, false)
        verify(row.categoryName.length > 0)
        compare(Object.keys(LibraryViewModel.movieRecord(-12345)).length, 0)
        compare(Object.keys(LibraryViewModel.movieModel.get(100000)).length, 0)
        const series = LibraryViewModel.seriesModel.get(1)
        compare(LibraryViewModel.seriesRecord(series.id).name, series.name)
        const channel = LibraryViewModel.liveChannelModel.get(3)
        compare(LibraryViewModel.channelRecord(channel.id).name, channel.name)
    }

    function test_4_favoriteUpdatesOnlyItsRow() {
        const chosen = films.objectAt(5)
        const other = films.objectAt(6)
        LocalStore.toggleFavorite(ContentKind.Movie, chosen.model.id)
        compare(chosen.isFavorite, true)
        compare(chosen.favoriteChanges, 1)
        compare(other.favoriteChanges, 0)
        verify(LocalStore.isFavorite(ContentKind.Movie, chosen.model.id))
        compare(favoriteFilms.count, 1)
        compare(favoriteFilms.objectAt(0).name, chosen.name)

        LocalStore.toggleFavorite(ContentKind.Movie, chosen.model.id)
        compare(chosen.isFavorite, false)
        compare(favoriteFilms.count, 0)
    }

    function test_5_historyAndContinueWatching() {
        const film = films.objectAt(3)
        LocalStore.markWatched(ContentKind.Movie, film.model.id)
        LocalStore.setResume(ContentKind.Movie, film.model.id, 0.5)
        compare(LocalStore.history[0].contentID, film.model.id)
        compare(LocalStore.history[0].kind, ContentKind.Movie)
        compare(LocalStore.continueWatching.length, 1)
        compare(LocalStore.continueWatching[0].fraction, 0.5)
        compare(film.resumeFraction, 0.5)

        LocalStore.markWatched(ContentKind.Live, 7)
        compare(LocalStore.history[0].kind, ContentKind.Live)
        compare(LocalStore.history.length, 2)
        compare(LocalStore.continueWatching.length, 1)

        LocalStore.setResume(ContentKind.Movie, film.model.id, 0.97)
        compare(LocalStore.continueWatching.length, 0)
        compare(film.resumeFraction, 0)
    }

    function test_6_seriesDetail() {
        const loader = createTemporaryObject(seriesLoader, testCase, {
            seriesID: firstSeriesID()
        })
        verify(loader.loading)
        const finished = createTemporaryObject(spyComponent, testCase, {
            target: loader,
            signalName: "loadFinished"
        })
        loader.load()
        finished.wait(timeout)
        compare(loader.loading, false)
        compare(loader.errorMessage, "")
        verify(loader.hasDetail)
        verify(loader.seasons.count > 0)
        verify(loader.episodes.count > 0)
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Instantiator {
        id: seriesRows

        model: LibraryViewModel.seriesModel
        delegate: QtObject {
            required property var model
        }
    }

    function firstSeriesID(): int {
        return seriesRows.objectAt(0).model.id
    }

    function test_7_remoteConfiguration() {
        AppControl.requestRefresh()
        refreshSpy.wait(timeout)
        verify(AppControl.config !== null)
        compare(AppControl.config.app.enabled, true)
        compare(AppControl.config.channels.length, 1)
        compare(AppControl.config.channels[0].name, "A")
    }

    function test_8_reloadSyncAndSwitch() {
        LibraryViewModel.requestRetry()
        retrySpy.wait(timeout)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)

        LibraryViewModel.requestSync()
        syncSpy.wait(timeout)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)

        const servers = SettingsStore.servers
        compare(servers.length, 1)
        compare(servers[0].password, undefined, "QML never sees a password")
        LibraryViewModel.requestSwitchServer(servers[0].id)
        switchSpy.wait(timeout)
        compare(LibraryViewModel.phase.kind, LoadPhase.Ready)
        compare(LibraryViewModel.currentServerID, SettingsStore.selectedServerID)
    }

    function test_9_appearanceAndCacheClearing() {
        SettingsStore.appearance = Appearance.Dark
        compare(SettingsStore.appearance, Appearance.Dark)
        SettingsStore.appearance = Appearance.Light

        LocalStore.requestClearCatalogCache()
        clearSpy.wait(timeout)
        // The catalogue on screen stays until the next load.
        compare(LibraryViewModel.movieModel.count, 300)
    }
}
