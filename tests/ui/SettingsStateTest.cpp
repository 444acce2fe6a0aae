// The settings screen's actions over a real panel and database: switching servers, clearing
// the cached catalogues, and the account rows.
#include "state/SettingsState.h"

#include "LibraryFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace kavo {
namespace {

using ui::SettingsState;

// Milliseconds allowed for a switch or a cache clear, which both reload from the panel.
constexpr int patience = 30'000;

class Settings : public test::LibraryFixture {
protected:
    // The fixture keeps ownership of the library and settings. Any state must therefore be reset
    // before open() replaces them, as the cache test does.
    std::unique_ptr<SettingsState> state() {
        auto made = std::make_unique<SettingsState>();
        made->setLibrary(library.get());
        made->setSettings(settings.get());
        return made;
    }
};

TEST_F(Settings, ChoosingTheSelectedServerOrAnUnknownOneDoesNothing) {
    auto settingsState = state();
    ASSERT_EQ(settingsState->serverValues().size(), 1);
    EXPECT_EQ(settingsState->selectedIndex(), 0);
    QSignalSpy phases(library.get(), &LibraryViewModel::phaseChanged);
    // chooseServer returns false for the selected server and for an unknown id. The phase spy
    // shows that neither starts a reload.
    EXPECT_FALSE(settingsState->chooseServer(settings->selectedServerID()));
    EXPECT_FALSE(settingsState->chooseServer(QUuid::createUuid()));
    EXPECT_FALSE(settingsState->isSwitching());
    EXPECT_EQ(phases.count(), 0) << "no reload";
}

class TwoServers : public Settings {
protected:
    // Adds a copy of the first server under another stable id and name, so both point at the same
    // panel and a switch can finish.
    QList<ServerConfig> serversFor(const QString& host) const override {
        QList<ServerConfig> list = Settings::serversFor(host);
        ServerConfig other = list[0];
        other.id = stableServerID(host + "|second");
        other.name = QStringLiteral("second");
        list.append(other);
        return list;
    }
};

TEST_F(TwoServers, ASwitchShowsItsProgressUntilTheNewCatalogueIsReady) {
    const ServerConfig other = servers[1];
    auto settingsState = state();
    ASSERT_EQ(settingsState->serverValues().size(), 2);

    QSignalSpy switching(settingsState.get(), &SettingsState::switchingChanged);
    // Choosing the other server returns true and sets switching at once. The selection changes
    // before the reload ends.
    ASSERT_TRUE(settingsState->chooseServer(other.id.toString()));
    EXPECT_TRUE(settingsState->isSwitching());
    EXPECT_EQ(settings->selectedServerID(), other.id) << "the picker shows the new server at once";
    EXPECT_EQ(settingsState->selectedIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settingsState->isSwitching(); }, patience));
    // Switching turns on and then off, which gives exactly two signals.
    EXPECT_EQ(switching.count(), 2);
    EXPECT_EQ(library->phase().kind, LoadPhase::Kind::ready);
    EXPECT_EQ(library->currentServerID(), other.id);
}

TEST_F(Settings, ClearingTheCacheLeavesNothingForAnOfflineLaunch) {
    // Without clearing, an offline launch shows the cached catalogue.
    panel.reset();
    open();
    QCoro::waitFor(library->startIfNeeded());
    ASSERT_EQ(library->phase().kind, LoadPhase::Kind::ready);

    const Movie kept = (*library->movies())[0];
    // The favourite and the watch record set here show that clearing leaves user data alone.
    store->toggleFavorite(ContentKind::movie, kept.id);
    store->markWatched(ContentKind::movie, kept.id);
    auto settingsState = state();
    QSignalSpy cleared(settingsState.get(), &SettingsState::clearFinished);
    settingsState->clearCache();
    ASSERT_TRUE(cleared.wait(patience));
    // Clearing starts a reload, which fails because the panel is gone.
    EXPECT_EQ(library->phase().kind, LoadPhase::Kind::failed)
        << "the reload cannot reach the panel";

    settingsState.reset();
    open();
    QCoro::waitFor(library->startIfNeeded());
    // The second offline launch has no cache to fall back on, so it fails and does not use cached
    // data.
    EXPECT_EQ(library->phase().kind, LoadPhase::Kind::failed);
    EXPECT_FALSE(library->usingCachedData());
    EXPECT_TRUE(store->isFavorite(ContentKind::movie, kept.id)) << "favourites stay";
    EXPECT_EQ(store->history().size(), 1) << "the history stays";
}

TEST_F(Settings, TheAccountShowsForTheUsersOwnServer) {
    auto settingsState = state();
    ASSERT_TRUE(library->account().has_value());
    // The panel's account may or may not carry an expiry date, so the expected row count follows
    // it.
    const qsizetype expected = library->account()->expiryDate ? 4 : 3;
    EXPECT_EQ(settingsState->accountRowValues().size(), expected);
}

class ManagedServer : public Settings {
protected:
    QList<ServerConfig> serversFor(const QString& host) const override {
        QList<ServerConfig> list = Settings::serversFor(host);
        // Marking the only server as managed must hide the account rows, even though the library
        // has the account.
        list[0].isManaged = true;
        return list;
    }
};

TEST_F(ManagedServer, NeverShowsTheAccount) {
    ASSERT_TRUE(library->account().has_value());
    EXPECT_TRUE(state()->accountRowValues().isEmpty());
}

} // namespace
} // namespace kavo
