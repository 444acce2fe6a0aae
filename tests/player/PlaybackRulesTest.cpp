/*
 * Table tests for the pure playback rules. afterStateChange turns the old flags, an engine state
 * and whether the engine plays into new flags. ResumeGate releases a pending resume fraction at
 * most once and only within its range. elapsedText and remainingText format milliseconds. Each
 * table gives its cases generated names so that failures are told apart.
 */
#include "player/PlaybackRules.h"

#include "player/TimeText.h"

#include <gtest/gtest.h>

using namespace kavo::player;

namespace {

struct StateCase {
    PlaybackFlags before;
    PlayerState state;
    bool enginePlaying;
    PlaybackFlags after;
};

class StateChangeTest : public testing::TestWithParam<StateCase> {};

TEST_P(StateChangeTest, FlagsFollowTheEngine) {
    const StateCase& c = GetParam();
    // The three flags are compared one by one, so a failure names the flag that differs.
    const PlaybackFlags after = afterStateChange(c.before, c.state, c.enginePlaying);
    EXPECT_EQ(after.isPlaying, c.after.isPlaying);
    EXPECT_EQ(after.isBuffering, c.after.isBuffering);
    EXPECT_EQ(after.hasError, c.after.hasError);
}

// Not playing, buffering and no error: the same values a freshly built controller reports.
constexpr PlaybackFlags initial{false, true, false};
constexpr PlaybackFlags playing{true, false, false};
constexpr PlaybackFlags failed{false, false, true};

INSTANTIATE_TEST_SUITE_P(
    Table, StateChangeTest,
    testing::Values(
        // Opening or buffering shows the spinner only while the engine is not playing.
        StateCase{initial, PlayerState::opening, false, {false, true, false}},
        StateCase{initial, PlayerState::opening, true, {true, false, false}},
        StateCase{playing, PlayerState::buffering, true, {true, false, false}},
        StateCase{playing, PlayerState::buffering, false, {false, true, false}},
        StateCase{initial, PlayerState::playing, true, {true, false, false}},
        StateCase{playing, PlayerState::paused, false, {false, false, false}},
        StateCase{playing, PlayerState::stopped, false, {false, false, false}},
        StateCase{playing, PlayerState::ended, false, {false, false, false}},
        StateCase{initial, PlayerState::error, false, {false, false, true}},
        // An error is never cleared, whatever comes after it.
        StateCase{failed, PlayerState::opening, false, {false, true, true}},
        StateCase{failed, PlayerState::playing, true, {true, false, true}}),
    [](const auto& info) {
        // The index keeps names unique when a state appears in more than one row. stateName
        // returns a QString, hence the conversion.
        return "Case" + std::to_string(info.index) + "_" +
               stateName(info.param.state).toStdString();
    });

TEST(StateNames, AreTheEngineStateNames) {
    EXPECT_EQ(stateName(PlayerState::opening), "opening");
    EXPECT_EQ(stateName(PlayerState::buffering), "buffering");
    EXPECT_EQ(stateName(PlayerState::playing), "playing");
    EXPECT_EQ(stateName(PlayerState::error), "error");
}

struct ResumeCase {
    double pending;
    bool applies;
};

class ResumeGateTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeGateTest, AppliesOnceAndOnlyStrictlyInsideTheRange) {
    // A gate with a rejected fraction also refuses every later take. So didApply keeps whatever
    // the first take decided.
    ResumeGate gate;
    gate.setPending(GetParam().pending);
    // The first take is the only one that can yield a value.
    const auto first = gate.take();
    EXPECT_EQ(first.has_value(), GetParam().applies);
    if (first) {
        EXPECT_EQ(*first, GetParam().pending);
    }
    EXPECT_EQ(gate.didApply(), GetParam().applies);
    // Every later playing state: never again.
    EXPECT_FALSE(gate.take().has_value());
    EXPECT_EQ(gate.didApply(), GetParam().applies);
}

INSTANTIATE_TEST_SUITE_P(Table, ResumeGateTest,
                         testing::Values(ResumeCase{0, false}, ResumeCase{0.02, false},
                                         ResumeCase{0.021, true}, ResumeCase{0.5, true},
                                         ResumeCase{0.949, true}, ResumeCase{0.95, false},
                                         ResumeCase{1, false}, ResumeCase{-0.3, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct TimeCase {
    qint64 timeMs;
    qint64 lengthMs;
    const char* elapsed;
    const char* remaining;
};

class TimeTextTest : public testing::TestWithParam<TimeCase> {};

// elapsedText takes only the time; remainingText needs the length as well.
TEST_P(TimeTextTest, MinutesBelowAnHourHoursBeyond) {
    EXPECT_EQ(elapsedText(GetParam().timeMs), QString::fromLatin1(GetParam().elapsed));
    EXPECT_EQ(remainingText(GetParam().timeMs, GetParam().lengthMs),
              QString::fromLatin1(GetParam().remaining));
}

// Minutes are padded to two digits, and hours appear from 3,600,000 ms on without padding. Here
// 12,345 ms shows as 00:12, and the rest of the 20,046 ms length shows as 00:08. 36,610,000 ms is
// 10 h 10 min 10 s, so it shows as 10:10:10.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeTextTest,
    testing::Values(TimeCase{0, 0, "00:00", "-00:00"},           // nothing known yet
                    TimeCase{-1, -1, "00:00", "-00:00"},         // the engine's "unknown"
                    TimeCase{12'345, 0, "00:12", "-00:00"},      // a stream without a length
                    TimeCase{12'345, 20'046, "00:12", "-00:08"}, // the two add up
                    TimeCase{20'046, 20'046, "00:20", "-00:00"},
                    TimeCase{599'999, 3'599'999, "09:59", "-50:00"},
                    TimeCase{3'600'000, 5'400'000, "1:00:00", "-30:00"},
                    TimeCase{0, 5'400'000, "00:00", "-1:30:00"},
                    TimeCase{36'610'000, 36'610'000, "10:10:10", "-00:00"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
