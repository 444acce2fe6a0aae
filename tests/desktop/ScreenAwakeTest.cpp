// The screen kept awake while the real player plays a film of the test panel, through a fake
// screen saver (or power management) on the private session bus.
#include "desktop/ScreenAwake.h"

#include "FakeScreenSaver.h"
#include "PlayerHarness.h"

#include <gtest/gtest.h>

namespace kavo::test {
namespace {

using desktop::ScreenAwake;

class ScreenAwakeTest : public testing::Test {
protected:
    // Each test also fails if the player screen produced any QML warning.
    void TearDown() override {
        EXPECT_TRUE(harness.qmlWarnings().isEmpty())
            << harness.qmlWarnings().join('\n').toStdString();
    }

    PlayerHarness harness;
};

TEST_F(ScreenAwakeTest, HeldWhilePlayingAndLetGoOnPauseAndOnClose) {
    FakeScreenSaver screenSaver;
    ASSERT_TRUE(screenSaver.isRegistered());
    ScreenAwake awake(harness.presenter);
    EXPECT_FALSE(awake.isHeld());

    ASSERT_TRUE(harness.presentFilm(100001, QStringLiteral("Film")));
    ASSERT_TRUE(harness.waitForPlaying());
    ASSERT_TRUE(waitUntil([&] { return awake.isHeld(); }));
    // The fake screen saver handed out cookie 100 for the single inhibit, whose reason carries the
    // application's prefix.
    EXPECT_EQ(screenSaver.granted, (QList<uint>{100}));
    EXPECT_TRUE(screenSaver.reasons.value(0).startsWith("Kavo: "));

    harness.presenter.controller()->togglePlayPause();
    // Pausing must release exactly that cookie.
    ASSERT_TRUE(waitUntil([&] { return screenSaver.released == QList<uint>{100}; }));
    EXPECT_FALSE(awake.isHeld());

    harness.presenter.controller()->togglePlayPause();
    // Resuming asks again, which makes a second grant. The release list below shows that this
    // grant carries cookie 101.
    ASSERT_TRUE(waitUntil([&] { return screenSaver.granted.size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return awake.isHeld(); }));

    harness.presenter.close();
    // Closing releases the second cookie, and the grant count staying at 2 shows close asked for
    // nothing more.
    ASSERT_TRUE(waitUntil([&] { return screenSaver.released == QList<uint>{100, 101}; }));
    EXPECT_FALSE(awake.isHeld());
    EXPECT_EQ(screenSaver.granted.size(), 2);
}

TEST_F(ScreenAwakeTest, FallsBackToPowerManagementWithoutAScreenSaver) {
    FakePowerManagement power;
    ASSERT_TRUE(power.isRegistered());
    ScreenAwake awake(harness.presenter);

    ASSERT_TRUE(harness.presentFilm(100001, QStringLiteral("Film")));
    ASSERT_TRUE(harness.waitForPlaying());
    // With only power management on the bus, the inhibit goes there instead.
    ASSERT_TRUE(waitUntil([&] { return power.granted == QList<uint>{100}; }));
    ASSERT_TRUE(waitUntil([&] { return awake.isHeld(); }));

    // Dismissing the presenter, not only close(), lets the inhibit go.
    harness.presenter.dismiss();
    ASSERT_TRUE(waitUntil([&] { return power.released == QList<uint>{100}; }));
}

TEST_F(ScreenAwakeTest, AStreamThatFailsHoldsNothing) {
    FakeScreenSaver screenSaver;
    ScreenAwake awake(harness.presenter);

    ASSERT_TRUE(harness.presenter.present(
        QStringLiteral("Missing"), harness.address(QStringLiteral("/movie/demo/demo/99.mp4")),
        ContentKind::movie, 99));
    ASSERT_TRUE(waitUntil([&] {
        return harness.presenter.controller() && harness.presenter.controller()->hasError();
    }));
    // Movie 99 is not on the panel: the player ends in error and never plays, so no inhibit is
    // ever requested.
    EXPECT_TRUE(screenSaver.granted.isEmpty());
    EXPECT_FALSE(awake.isHeld());
}

} // namespace
} // namespace kavo::test
