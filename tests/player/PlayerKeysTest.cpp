/*
 * Checks that PlayerKeys::commandFor turns one key press into a player command, given its
 * modifiers and whether the player is locked, showing a live channel or full screen. A
 * parameterized table drives the key checks: each KeyCase is one press together with the command
 * it must give, and Command::None means the key passes on to the rest of the application. The
 * other tests cover the playback speed helpers. They check the six offered speeds and their texts,
 * the text of other rates, and that speeds are compared as floats.
 */
#include "player/PlayerKeys.h"

#include "player/PlaybackSpeeds.h"

#include <gtest/gtest.h>

using namespace kavo::player;
using PlayerKeys::Command;

namespace {

// One row of the key table: the press and its three player states as commandFor receives them,
// then the command expected back.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool locked;
    bool live;
    bool fullScreen;
    Command command;
};

class PlayerKeysTest : public testing::TestWithParam<KeyCase> {};

// Each row runs this same check, so a new key rule needs only a new KeyCase in the table below.
TEST_P(PlayerKeysTest, KeysDoWhatTheMatchingButtonsDo) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(PlayerKeys::commandFor(c.key, c.modifiers, c.locked, c.live, c.fullScreen),
              c.command);
}

// A short name that keeps the table rows on one line each.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;

// The rows cover each flag that changes a key's meaning. Left and Right skip only when not live,
// PageUp, PageDown and Backspace act only when live, Escape leaves full screen when full screen
// and closes otherwise, Shift does not block M, Control and Alt do, and locked gives None for
// every key.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerKeysTest,
    testing::Values(KeyCase{Qt::Key_Space, none, false, false, false, Command::TogglePlayPause},
                    KeyCase{Qt::Key_Space, none, false, true, false, Command::TogglePlayPause},
                    KeyCase{Qt::Key_Left, none, false, false, false, Command::SkipBackward},
                    KeyCase{Qt::Key_Right, none, false, false, false, Command::SkipForward},
                    // A channel has no skip buttons, so no skip keys either.
                    KeyCase{Qt::Key_Left, none, false, true, false, Command::None},
                    KeyCase{Qt::Key_Right, none, false, true, false, Command::None},
                    KeyCase{Qt::Key_Up, none, false, true, false, Command::VolumeUp},
                    KeyCase{Qt::Key_Down, none, false, false, false, Command::VolumeDown},
                    KeyCase{Qt::Key_M, none, false, false, false, Command::ToggleMute},
                    KeyCase{Qt::Key_M, Qt::ShiftModifier, false, false, false, Command::ToggleMute},
                    KeyCase{Qt::Key_F, none, false, false, false, Command::ToggleFullScreen},
                    KeyCase{Qt::Key_F11, none, false, false, true, Command::ToggleFullScreen},
                    KeyCase{Qt::Key_Escape, none, false, false, true, Command::LeaveFullScreen},
                    KeyCase{Qt::Key_Escape, none, false, false, false, Command::Close},
                    KeyCase{Qt::Key_PageDown, none, false, true, false, Command::NextChannel},
                    KeyCase{Qt::Key_PageUp, none, false, true, true, Command::PreviousChannel},
                    KeyCase{Qt::Key_Backspace, none, false, true, false, Command::ChannelBefore},
                    KeyCase{Qt::Key_MediaNext, none, false, true, false, Command::NextChannel},
                    KeyCase{Qt::Key_PageDown, none, false, false, false, Command::None},
                    KeyCase{Qt::Key_PageUp, none, false, false, false, Command::None},
                    KeyCase{Qt::Key_Backspace, none, false, false, false, Command::None},
                    KeyCase{Qt::Key_PageDown, none, true, true, false, Command::None},
                    // Shortcuts of the rest of the application pass through.
                    KeyCase{Qt::Key_F, Qt::ControlModifier, false, false, false, Command::None},
                    KeyCase{Qt::Key_Left, Qt::AltModifier, false, false, false, Command::None},
                    KeyCase{Qt::Key_A, none, false, false, false, Command::None},
                    // Locked: nothing at all.
                    KeyCase{Qt::Key_Space, none, true, false, false, Command::None},
                    KeyCase{Qt::Key_Right, none, true, false, false, Command::None},
                    KeyCase{Qt::Key_Up, none, true, false, false, Command::None},
                    KeyCase{Qt::Key_F11, none, true, false, true, Command::None},
                    KeyCase{Qt::Key_Escape, none, true, false, true, Command::None},
                    KeyCase{Qt::Key_Escape, none, true, false, false, Command::None}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The order of playbackSpeeds() is the order of the expected texts, from 0.5 up to 2. Whole rates
// drop their fraction, so 1 gives "1×" and not "1.0×".
TEST(PlaybackSpeeds, SixChoicesWithTheirTexts) {
    QStringList texts;
    for (const float speed : playbackSpeeds())
        texts.append(speedText(speed));
    EXPECT_EQ(texts, (QStringList{"0.5×", "0.75×", "1×", "1.25×", "1.5×", "2×"}));
}

// The float nearest 1.1 is slightly above 1.1. The text must still read "1.1×", so speedText
// prints the shortest form that reads back as the same float.
TEST(PlaybackSpeeds, OtherRatesInTheirShortestSinglePrecisionForm) {
    EXPECT_EQ(speedText(1.1f), "1.1×");
    EXPECT_EQ(speedText(3.0f), "3×");
    EXPECT_EQ(speedText(0.3f), "0.3×");
}

// A speed picked from a list of doubles must still match the engine's float rate.
TEST(PlaybackSpeeds, ComparedInSinglePrecision) {
    // The engine keeps 1.1 as a float; the same number read as a double is not equal to it.
    const double asDouble = 1.1;
    const float rate = 1.1f;
    // 1.1 is not exact in binary, and the float and double roundings differ, so widening the float
    // does not give back the double.
    EXPECT_NE(asDouble, double(rate));
    // Narrowing the double to a float gives exactly 1.1f, which is why isSameSpeed compares in
    // single precision.
    EXPECT_TRUE(isSameSpeed(float(asDouble), rate));
    EXPECT_TRUE(isSameSpeed(1.0f, 1.0f));
    EXPECT_FALSE(isSameSpeed(1.25f, 1.5f));
}

} // namespace
