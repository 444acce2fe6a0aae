/*
 * Tests the media controller that the PiP drawable hands out, both while a film plays and with no
 * media loaded. It also covers the case where the controller is kept after its player is gone.
 * Seeks, pause and play are asynchronous, so each effect is polled with waitUntil; completion
 * callbacks are counted at once.
 */
#include "PlayerTestSupport.h"
#include "player/VLCEngine.h"
#include "player/VLCPiPDrawable.h"
#include "player/VLCPiPMediaController.h"

#include <gtest/gtest.h>

using namespace kavo::player;
using namespace kavo::test;

namespace {

TEST(PiPMediaController, AnswersForAPlayingFilm) {
    PlayingController playing;
    playing.open(filmPath);
    ASSERT_TRUE(playing.waitForTime(1000));
    const auto media = playing.controller->piPDrawable()->mediaController();

    EXPECT_NEAR(double(media->mediaLength()), double(filmLengthMs), 500.0);
    EXPECT_GT(media->mediaTime(), 0);
    EXPECT_TRUE(media->isMediaSeekable());
    EXPECT_TRUE(media->isMediaPlaying());

    int completions = 0;
    // The completion runs before seekBy returns, so the count is checked straight after the call.
    media->seekBy(15'000, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    // The move itself lands later, so the time is polled.
    ASSERT_TRUE(waitUntil([&] { return media->mediaTime() >= 15'000; }));
    media->seekBy(-15'000, [&] { ++completions; });
    EXPECT_TRUE(waitUntil([&] { return media->mediaTime() < 10'000; }));
    // A seek by zero still calls its completion, which makes three in all.
    media->seekBy(0, [&] { ++completions; });
    EXPECT_EQ(completions, 3);

    media->pause();
    EXPECT_TRUE(waitUntil([&] { return !media->isMediaPlaying(); }));
    media->play();
    EXPECT_TRUE(waitUntil([&] { return media->isMediaPlaying(); }));
}

TEST(PiPMediaController, APlayerWithoutMediaHasNoLength) {
    const auto engine = VLCEngine::shared();
    ASSERT_TRUE(engine);
    const MediaPlayerPtr player = engine->newPlayer();
    // A player fresh from the engine has had no media opened: length and time are zero.
    const VLCPiPMediaController media(player);
    EXPECT_EQ(media.mediaLength(), 0);
    EXPECT_EQ(media.mediaTime(), 0);
    EXPECT_FALSE(media.isMediaPlaying());
}

TEST(PiPMediaController, GivesFixedAnswersOnceThePlayerIsGone) {
    std::shared_ptr<VLCPiPMediaController> media;
    {
        PlayingController playing;
        playing.open(filmPath);
        ASSERT_TRUE(playing.waitForPlaying());
        // The shared pointer keeps the controller alive after the PlayingController scope destroys
        // the player.
        media = playing.controller->piPDrawable()->mediaController();
    }
    // With the player gone it still reports seekable, and every seek still completes; play and
    // pause must simply return.
    EXPECT_EQ(media->mediaLength(), 0);
    EXPECT_EQ(media->mediaTime(), 0);
    EXPECT_TRUE(media->isMediaSeekable());
    EXPECT_FALSE(media->isMediaPlaying());
    int completions = 0;
    media->seekBy(-15'000, [&] { ++completions; });
    media->seekBy(0, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    media->play();
    media->pause();
}

} // namespace
