// What the desktop's media controls are told, from the player's values alone, and when the
// screen is kept awake.
#include "desktop/MprisValues.h"

#include "desktop/ScreenAwake.h"

#include <gtest/gtest.h>

namespace kavo::desktop {
namespace {

using player::PlayerState;

// One row of the status table: the three inputs of playbackStatus and the MPRIS status text
// expected back.
struct StatusCase {
    bool hasPlayer;
    PlayerState state;
    bool hasError;
    const char* status;
};

class PlaybackStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(PlaybackStatusTest, FollowsTheEngineState) {
    const StatusCase& c = GetParam();
    EXPECT_EQ(playbackStatus(c.hasPlayer, c.state, c.hasError), QString::fromLatin1(c.status));
}

// Without a player the state is ignored. Opening and buffering already count as Playing, while
// idle, stopped and ended are Stopped. The error flag wins even over a playing state. Rows are
// named by index because gtest parameter names must be plain identifiers.
INSTANTIATE_TEST_SUITE_P(Table, PlaybackStatusTest,
                         testing::Values(StatusCase{false, PlayerState::playing, false, "Stopped"},
                                         StatusCase{true, PlayerState::idle, false, "Stopped"},
                                         StatusCase{true, PlayerState::opening, false, "Playing"},
                                         StatusCase{true, PlayerState::buffering, false, "Playing"},
                                         StatusCase{true, PlayerState::playing, false, "Playing"},
                                         StatusCase{true, PlayerState::paused, false, "Paused"},
                                         StatusCase{true, PlayerState::stopped, false, "Stopped"},
                                         StatusCase{true, PlayerState::ended, false, "Stopped"},
                                         StatusCase{true, PlayerState::error, true, "Stopped"},
                                         StatusCase{true, PlayerState::playing, true, "Stopped"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Metadata, AFilmHasItsTitleLengthAndPicture) {
    const PlayableItem film =
        PlayableItem::make("فيلم", QUrl("http://panel/movie/1.mp4"), ContentKind::movie, 1,
                           QUrl("http://panel/poster.png"));
    // The length goes in as milliseconds and comes out as microseconds: 20'000 becomes 20'000'000.
    const QVariantMap map = metadata(film, 20'000);
    EXPECT_EQ(map.value("xesam:title").toString(), "فيلم");
    EXPECT_EQ(map.value("mpris:length").toLongLong(), 20'000'000);
    EXPECT_EQ(map.value("mpris:artUrl").toString(), "http://panel/poster.png");
    EXPECT_EQ(map.value("mpris:trackid").value<QDBusObjectPath>(), trackID(film));
}

TEST(Metadata, ALiveChannelHasNoLengthAndNoPictureWhenItHasNone) {
    const PlayableItem channel =
        PlayableItem::make("قناة", QUrl("http://panel/live/1.m3u8"), ContentKind::live, 7);
    // A live item gets no mpris:length even though 5'000 is passed. With no picture it gets no
    // mpris:artUrl either, so only these two keys remain.
    const QVariantMap map = metadata(channel, 5'000);
    EXPECT_EQ(map.keys(), (QStringList{"mpris:trackid", "xesam:title"}));
}

TEST(Metadata, AFilmOfUnknownLengthHasNoLength) {
    const PlayableItem film =
        PlayableItem::make("x", QUrl("http://panel/movie/1.mp4"), ContentKind::movie, 1);
    // A length of 0 stands for unknown, so the key is left out rather than published as zero.
    EXPECT_FALSE(metadata(film, 0).contains("mpris:length"));
}

TEST(Metadata, EveryPresentationIsATrackOfItsOwnWithAValidPath) {
    const PlayableItem first =
        PlayableItem::make("x", QUrl("http://panel/series/1.mkv"), ContentKind::series, 3);
    // Same title, address, kind and id, yet each make() yields a new track id, so playing it again
    // counts as a new track.
    const PlayableItem again = PlayableItem::make(first.title, first.url, first.kind, 3);
    EXPECT_NE(trackID(first), trackID(again));
    EXPECT_TRUE(trackID(first).path().startsWith("/app/kavo/client/track/series_"));
    // D-Bus object path elements allow only letters, digits and underscores.
    EXPECT_FALSE(trackID(first).path().contains('-'));
}

TEST(Positions, FractionsAndMicrosecondsOfAKnownLength) {
    // The fraction is clamped to 0..1 of the length: 1.5 stops at the end, and -0.1 or a zero
    // length give 0.
    EXPECT_EQ(positionMicroseconds(0.5, 20'000), 10'000'000);
    EXPECT_EQ(positionMicroseconds(1.5, 20'000), 20'000'000);
    EXPECT_EQ(positionMicroseconds(-0.1, 20'000), 0);
    EXPECT_EQ(positionMicroseconds(0.5, 0), 0);
    // The reverse refuses instead of clamping: one microsecond past the end, a negative position
    // or a zero length give no fraction.
    EXPECT_EQ(fractionAt(5'000'000, 20'000), 0.25);
    EXPECT_EQ(fractionAt(20'000'000, 20'000), 1.0);
    EXPECT_EQ(fractionAt(20'000'001, 20'000), std::nullopt);
    EXPECT_EQ(fractionAt(-1, 20'000), std::nullopt);
    EXPECT_EQ(fractionAt(0, 0), std::nullopt);
}

struct AwakeCase {
    bool hasPlayer;
    bool isPlaying;
    bool hasError;
    bool awake;
};

class ScreenAwakeRuleTest : public testing::TestWithParam<AwakeCase> {};

TEST_P(ScreenAwakeRuleTest, OnlyWhileAStreamPlays) {
    const AwakeCase& c = GetParam();
    EXPECT_EQ(wantsScreenAwake(c.hasPlayer, c.isPlaying, c.hasError), c.awake);
}

// Awake only with a player that plays without error; losing any one of the three lets the screen
// sleep.
INSTANTIATE_TEST_SUITE_P(Table, ScreenAwakeRuleTest,
                         testing::Values(AwakeCase{true, true, false, true},
                                         AwakeCase{true, false, false, false},
                                         AwakeCase{true, true, true, false},
                                         AwakeCase{false, true, false, false},
                                         AwakeCase{false, false, false, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace kavo::desktop
