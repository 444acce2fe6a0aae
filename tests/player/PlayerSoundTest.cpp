/*
 * Tests PlayerSound, which holds the player's volume level and mute flag and carries both through
 * the preferences to the next player. The fixture points QSettings' native user-scope path at a
 * temporary directory, so each test starts as a fresh installation and leaves nothing behind. The
 * tests cover the defaults, the hand-over to a later instance, clamping of the level, and
 * rejection of a stored level that cannot be read.
 */
#include "player/PlayerSound.h"

#include "model/Preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavo;
using namespace kavo::player;

namespace {

// The preferences of a fresh installation, in a directory of the test's own.
class PlayerSoundTest : public testing::Test {
protected:
    // This runs before any PlayerSound or openPreferences call, so every settings object in the
    // test resolves to the temporary directory.
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
    }

    QTemporaryDir directory;
};

TEST_F(PlayerSoundTest, AFreshInstallationPlaysAtFullVolumeWithSound) {
    const PlayerSound sound;
    EXPECT_EQ(sound.volume(), 100);
    EXPECT_FALSE(sound.isMuted());
}

TEST_F(PlayerSoundTest, TheNextPlayerStartsWithTheLevelAndMuteLastChosen) {
    {
        PlayerSound sound;
        // Starting from 100, three steps down must land on 85, so the test fixes step at 5.
        sound.changeVolumeBy(-PlayerSound::step * 3);
        sound.toggleMute();
    }
    // The first instance is gone by now, so level and mute can only come from the stored
    // preferences.
    const PlayerSound next;
    EXPECT_EQ(next.volume(), 85);
    EXPECT_TRUE(next.isMuted());
    // The level is stored as a number under volumeKey, which is the same key the unreadable-value
    // test writes to.
    EXPECT_EQ(openPreferences()->value(PlayerSound::volumeKey).toInt(), 85);
}

TEST_F(PlayerSoundTest, TheLevelStaysWithinItsRangeAndChoosingOneUnmutes) {
    PlayerSound sound;
    QSignalSpy volume(&sound, &PlayerSound::volumeChanged);
    // At 100, one step up clamps back to 100. Since the level did not change, volumeChanged must
    // not fire.
    sound.changeVolumeBy(+PlayerSound::step);
    EXPECT_EQ(sound.volume(), 100);
    EXPECT_EQ(volume.count(), 0);

    sound.setMuted(true);
    // −20 clamps to 0. Setting a level also clears mute, and the one real change gives exactly one
    // signal.
    sound.setVolume(-20);
    EXPECT_EQ(sound.volume(), 0);
    EXPECT_FALSE(sound.isMuted());
    EXPECT_EQ(volume.count(), 1);
}

// A text value and an out-of-range 250 both fall back to 100, while a valid 40 is kept as it is.
TEST_F(PlayerSoundTest, AnUnreadableStoredLevelIsFullVolume) {
    openPreferences()->setValue(PlayerSound::volumeKey, QStringLiteral("loud"));
    EXPECT_EQ(PlayerSound().volume(), 100);
    openPreferences()->setValue(PlayerSound::volumeKey, 250);
    EXPECT_EQ(PlayerSound().volume(), 100);
    openPreferences()->setValue(PlayerSound::volumeKey, 40);
    EXPECT_EQ(PlayerSound().volume(), 40);
}

} // namespace
