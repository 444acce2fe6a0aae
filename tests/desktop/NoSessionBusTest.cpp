// Without a session bus (run with an address where no bus listens): the player plays as ever,
// the desktop's extras stay off and say so once.
#include "LogCapture.h"
#include "PlayerHarness.h"
#include "desktop/MediaControls.h"
#include "desktop/ScreenAwake.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

namespace kavo::test {
namespace {

TEST(NoSessionBus, ThePlayerPlaysAndTheMissingBusIsLoggedOnce) {
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus is there (the test is run without one)";
    PlayerHarness harness;
    LogCapture log;
    desktop::MediaControls controls(harness.presenter);
    desktop::ScreenAwake awake(harness.presenter);
    desktop::MediaControls again(harness.presenter);
    EXPECT_FALSE(controls.isPublished());
    EXPECT_FALSE(again.isPublished());

    ASSERT_TRUE(harness.presentFilm(100001, QStringLiteral("Film")));
    ASSERT_TRUE(harness.waitForPlaying());
    EXPECT_EQ(controls.playbackStatus(), "Playing");
    harness.presenter.controller()->togglePlayPause();
    ASSERT_TRUE(waitUntil([&] { return controls.playbackStatus() == "Paused"; }));
    harness.presenter.close();
    EXPECT_FALSE(awake.isHeld());

    const QStringList lines = log.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("no session bus")).size(), 1)
        << lines.join('\n').toStdString();
}

} // namespace
} // namespace kavo::test
