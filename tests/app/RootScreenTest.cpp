// Which screen fills the window: the pause, then a forced update, then the load phase.
#include "app/RootScreen.h"

#include <gtest/gtest.h>

using namespace kavo;
using namespace kavo::app;

namespace {

RemoteConfig config(bool enabled, bool forceUpdate) {
    RemoteConfig result;
    result.app.enabled = enabled;
    result.app.forceUpdate = forceUpdate;
    return result;
}

TEST(RootScreen, FirstMatchWins) {
    using Kind = LoadPhase::Kind;
    struct Case {
        std::optional<RemoteConfig> config;
        bool updateAvailable;
        Kind phase;
        RootScreen expected;
    };
    const Case cases[] = {
        {std::nullopt, false, Kind::idle, RootScreen::splash},
        {std::nullopt, false, Kind::loading, RootScreen::splash},
        {std::nullopt, false, Kind::failed, RootScreen::failure},
        {std::nullopt, false, Kind::ready, RootScreen::main},
        // No configuration yet: no gate, whatever else holds.
        {std::nullopt, true, Kind::ready, RootScreen::main},
        {config(false, false), false, Kind::ready, RootScreen::disabled},
        // The pause wins over a forced update.
        {config(false, true), true, Kind::ready, RootScreen::disabled},
        {config(true, true), true, Kind::loading, RootScreen::forcedUpdate},
        {config(true, true), true, Kind::failed, RootScreen::forcedUpdate},
        // Forced, but the installed version is current.
        {config(true, true), false, Kind::ready, RootScreen::main},
        // An update that is not forced leaves the tabs (with the banner).
        {config(true, false), true, Kind::ready, RootScreen::main},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rootScreen(c.config, c.updateAvailable, c.phase), c.expected)
            << int(c.phase) << " " << c.updateAvailable;
}

} // namespace
