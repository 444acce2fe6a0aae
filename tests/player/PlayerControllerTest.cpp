/*
 * Integration tests that drive VLCPlayerController with real media through the PlayingController
 * helper. The media are a film, a live channel, an episode and a missing stream. Engine events
 * arrive asynchronously, so results are polled with waitUntil or read after a wait. Several tests
 * reach past the controller through enginePlayer() to check what libVLC was told, or to drive
 * libVLC directly. Together they cover starting values, the state sequence, tracks, resume,
 * scrubbing, skipping, crop and rate, stopping, release during playback and picture in picture.
 */
#include "PlayerTestSupport.h"
#include "player/AudioSession.h"
#include "player/VLCPiPDrawable.h"
#include "player/VideoFrames.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vlc/vlc.h>

using namespace kavo::player;
using namespace kavo::test;

namespace {

TEST(PlayerController, StartsWithTheInitialValues) {
    // A controller that has opened nothing already counts as buffering and already owns an engine
    // player.
    const VLCPlayerController controller;
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_TRUE(controller.isBuffering());
    EXPECT_FALSE(controller.hasError());
    EXPECT_EQ(controller.position(), 0);
    EXPECT_EQ(controller.elapsedText(), "00:00");
    EXPECT_EQ(controller.remainingText(), "-00:00");
    EXPECT_EQ(controller.rate(), 1.0f);
    EXPECT_FALSE(controller.aspectFill());
    EXPECT_TRUE(controller.audioTracks().isEmpty());
    EXPECT_TRUE(controller.subtitleTracks().isEmpty());
    EXPECT_FALSE(controller.isPiPActive());
    EXPECT_FALSE(controller.isPiPReady());
    EXPECT_FALSE(controller.isScrubbing());
    EXPECT_FALSE(controller.didApplyResume());
    EXPECT_NE(controller.enginePlayer(), nullptr);
}

TEST(PlayerController, PlaysAFilmWithItsTracksAndTimes) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    QStringList states;
    QObject::connect(&controller, &VLCPlayerController::stateChanged,
                     [&] { states.append(stateName(controller.state())); });
    // The audio session stays inactive until open. Open switches it on in movie playback mode.
    EXPECT_EQ(AudioSession::shared().isActive(), false);

    playing.open(filmPath);
    EXPECT_TRUE(AudioSession::shared().isActive());
    EXPECT_EQ(AudioSession::shared().mode(), AudioSession::Mode::moviePlayback);
    ASSERT_TRUE(playing.waitForTime(1500));

    // Only the first three states are compared, so later states do not matter.
    EXPECT_EQ(states.mid(0, 3), (QStringList{"opening", "buffering", "playing"}));
    EXPECT_FALSE(controller.hasError());
    const auto audio = controller.audioTracks();
    ASSERT_EQ(audio.size(), 2);
    // Track ids follow the list order, starting at 0.
    EXPECT_EQ(audio[0].id, 0);
    EXPECT_TRUE(audio[0].name.contains(QStringLiteral("العربية"))) << audio[0].name.toStdString();
    EXPECT_EQ(audio[1].id, 1);
    EXPECT_TRUE(audio[1].name.contains(QStringLiteral("English"))) << audio[1].name.toStdString();
    ASSERT_EQ(controller.subtitleTracks().size(), 1);
    EXPECT_EQ(controller.subtitleTracks()[0].id, 0);

    // mm:ss that add up to the film's 20 seconds.
    EXPECT_TRUE(waitUntil([&] { return controller.elapsedText() != "00:00"; }));
    // "00:SS" gives the seconds after three characters, and "-00:SS" after four.
    const int elapsed = controller.elapsedText().mid(3).toInt();
    const int remaining = controller.remainingText().mid(4).toInt();
    EXPECT_TRUE(controller.elapsedText().startsWith("00:"));
    EXPECT_TRUE(controller.remainingText().startsWith("-00:"));
    EXPECT_EQ(elapsed + remaining, 20) << controller.elapsedText().toStdString() << " "
                                       << controller.remainingText().toStdString();
    // The count comes from the test's own video sink, which shows that frames reached it.
    EXPECT_GT(playing.video.framesDrawn(), 0u);
    EXPECT_FALSE(controller.didApplyResume());
}

TEST(PlayerController, PublishesLengthSeekabilitySoundAndTheChosenTracks) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    // Before any media is open: no length, not seekable, and the volume at its default of 100.
    EXPECT_EQ(controller.duration(), 0);
    EXPECT_FALSE(controller.isSeekable());
    EXPECT_EQ(controller.volume(), 100);
    QSignalSpy audioChoice(&controller, &VLCPlayerController::selectedAudioIndexChanged);
    QSignalSpy subtitleChoice(&controller, &VLCPlayerController::selectedSubtitleIndexChanged);

    playing.open(filmPath);
    ASSERT_TRUE(playing.waitForTime(500));
    EXPECT_TRUE(waitUntil([&] { return controller.duration() > 0; }));
    EXPECT_NEAR(double(controller.duration()), double(filmLengthMs), 500.0);
    EXPECT_TRUE(controller.isSeekable());
    EXPECT_TRUE(controller.errorText().isEmpty());

    EXPECT_TRUE(waitUntil([&] { return controller.selectedAudioIndex() == 0; }));
    controller.selectAudioTrack(1);
    // Reading through property() also checks that the property name is wired to the getter.
    EXPECT_TRUE(waitUntil([&] { return controller.property("selectedAudioIndex").toInt() == 1; }));
    EXPECT_GE(audioChoice.count(), 1);
    controller.selectSubtitleTrack(0);
    EXPECT_TRUE(
        waitUntil([&] { return controller.property("selectedSubtitleIndex").toInt() == 0; }));
    EXPECT_GE(subtitleChoice.count(), 1);

    QSignalSpy volume(&controller, &VLCPlayerController::volumeChanged);
    // The request for 140 is held to 100, which equals the current level, so no signal is sent.
    // The first 40 emits a signal and the repeat does not, for one in all.
    controller.setVolume(140);
    EXPECT_EQ(controller.volume(), 100) << "the level stays within 0 to 100";
    controller.setVolume(40);
    controller.setVolume(40);
    EXPECT_EQ(controller.volume(), 40);
    EXPECT_EQ(volume.count(), 1);
    controller.setMuted(true);
    EXPECT_TRUE(controller.isMuted());
}

TEST(PlayerController, PlaysALiveChannelAndAnEpisode) {
    // Each path gets a fresh PlayingController, which is destroyed at the end of its iteration.
    for (const QString& path : {livePath, episodePath}) {
        PlayingController playing;
        playing.open(path);
        EXPECT_TRUE(playing.waitForPlaying()) << path.toStdString();
        EXPECT_TRUE(waitUntil([&] { return playing.video.framesDrawn() > 0; }));
        EXPECT_FALSE(playing.controller->hasError());
    }
}

TEST(PlayerController, AMissingStreamIsAnErrorForGood) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    QSignalSpy errors(&controller, &VLCPlayerController::hasErrorChanged);
    playing.open(missingPath);
    // With no length known, the remaining time stays at zero.
    ASSERT_TRUE(waitUntil([&] { return controller.hasError(); }));
    EXPECT_FALSE(controller.isBuffering());
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_EQ(controller.remainingText(), "-00:00");
    // The engine goes on to report its stop; the error stays, announced once.
    EXPECT_TRUE(waitUntil([&] { return controller.state() == PlayerState::stopped; }));
    EXPECT_TRUE(controller.hasError());
    // The later stop neither clears the error nor announces it a second time.
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(controller.errorText().isEmpty());
    EXPECT_FALSE(controller.isSeekable());
}

TEST(PlayerController, AnAddressTheEngineCannotOpenFailsAtOnce) {
    // An empty URL and one without a scheme fail inside open itself. The state never leaves idle.
    for (const QUrl& url : {QUrl(), QUrl(QStringLiteral("no scheme at all"))}) {
        VLCPlayerController controller;
        controller.open(url);
        EXPECT_TRUE(controller.hasError()) << url.toString().toStdString();
        EXPECT_EQ(controller.state(), PlayerState::idle);
        EXPECT_FALSE(controller.errorText().isEmpty());
    }
    // A well-formed address nobody serves fails through the engine.
    VLCPlayerController controller;
    // Output is muted before the engine attempts the address.
    controller.muteAudioOutput();
    controller.open(QUrl(QStringLiteral("about:blank")));
    EXPECT_TRUE(waitUntil([&] { return controller.hasError(); }));
}

struct ResumeCase {
    double resume;
    bool applied;
};

class ResumeTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeTest, JumpsOnceWhenTheFilmFirstPlays) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    // The second argument is the resume fraction. Only a fraction the gate accepts moves playback.
    playing.open(filmPath, GetParam().resume);
    ASSERT_TRUE(playing.waitForPlaying());
    EXPECT_EQ(controller.didApplyResume(), GetParam().applied);
    if (GetParam().applied) {
        // The 0.01 margin allows for the seek landing slightly short of the fraction.
        EXPECT_TRUE(waitUntil([&] { return controller.position() >= GetParam().resume - 0.01; }));
    } else {
        // Still near the start once the clock runs.
        ASSERT_TRUE(waitUntil([&] { return controller.elapsedText() != "00:00"; }));
        EXPECT_LT(controller.position(), 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Fractions, ResumeTest,
                         testing::Values(ResumeCase{0, false}, ResumeCase{0.02, false},
                                         ResumeCase{0.021, true}, ResumeCase{0.5, true},
                                         ResumeCase{0.949, true}, ResumeCase{0.95, false}),
                         [](const auto& info) {
                             // A name such as At500Permille comes from the fraction times a
                             // thousand.
                             return "At" + std::to_string(int(info.param.resume * 1000)) +
                                    "Permille";
                         });

TEST(PlayerController, AppliesTheResumeOnlyOnce) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    // Half of the 20-second film is 10 s. Skipping back 8 s leaves about 2 s, below the 0.2 mark.
    playing.open(filmPath, 0.5);
    ASSERT_TRUE(waitUntil([&] { return controller.position() >= 0.49; }));
    controller.skipBackward(8);
    ASSERT_TRUE(waitUntil([&] { return controller.position() < 0.2; }));
    // Pause and play again: the stream reports playing anew, and stays where it is.
    controller.togglePlayPause();
    ASSERT_TRUE(waitUntil([&] { return controller.state() == PlayerState::paused; }));
    EXPECT_FALSE(controller.isPlaying());
    controller.togglePlayPause();
    ASSERT_TRUE(waitUntil([&] { return controller.state() == PlayerState::playing; }));
    ASSERT_TRUE(waitUntil([&] { return controller.isPlaying(); }));
    QTest::qWait(300);
    // Had the resume been applied again on the new playing state, the position would be back near
    // 0.5.
    EXPECT_LT(controller.position(), 0.3);
    EXPECT_TRUE(controller.didApplyResume());
}

TEST(PlayerController, ChoosesTracksByListIndex) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    playing.open(episodePath);
    ASSERT_TRUE(waitUntil([&] { return controller.subtitleTracks().size() == 1; }));
    ASSERT_EQ(controller.audioTracks().size(), 2);
    // libVLC picks the first audio track on its own, shortly after the tracks appear; a
    // choice made before that would be overridden by it.
    ASSERT_TRUE(waitUntil([&] { return controller.selectedAudioIndex() == 0; }));
    // An index of -1 means subtitles are off.
    EXPECT_EQ(controller.selectedSubtitleIndex(), -1);

    controller.selectAudioTrack(1);
    EXPECT_TRUE(waitUntil([&] { return controller.selectedAudioIndex() == 1; }));
    // Out of the list: the audio choice stays.
    for (const int index : {-1, 2, 99}) {
        controller.selectAudioTrack(index);
        EXPECT_EQ(controller.selectedAudioIndex(), 1) << index;
    }

    controller.selectSubtitleTrack(0);
    EXPECT_TRUE(waitUntil([&] { return controller.selectedSubtitleIndex() == 0; }));
    controller.selectSubtitleTrack(-1);
    EXPECT_TRUE(waitUntil([&] { return controller.selectedSubtitleIndex() == -1; }));
    controller.selectSubtitleTrack(0);
    EXPECT_TRUE(waitUntil([&] { return controller.selectedSubtitleIndex() == 0; }));
    // An index past the list also ends with subtitles off.
    controller.selectSubtitleTrack(1);
    EXPECT_TRUE(waitUntil([&] { return controller.selectedSubtitleIndex() == -1; }));
}

TEST(PlayerController, CropsRatesAndNotifiesOnlyOnChange) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    playing.open(filmPath);
    ASSERT_TRUE(playing.waitForPlaying());

    const auto crop = [&] {
        // libVLC returns a heap string that must go back through libvlc_free. With no crop set,
        // the value compares equal to the empty string.
        char* text = libvlc_video_get_crop_geometry(controller.enginePlayer());
        const QString value = QString::fromLatin1(text);
        libvlc_free(text);
        return value;
    };
    controller.toggleAspectFill();
    EXPECT_TRUE(controller.aspectFill());
    // Aspect fill asks libVLC for a 16:9 crop; turning it off clears the crop.
    EXPECT_EQ(crop(), "16:9");
    controller.toggleAspectFill();
    EXPECT_FALSE(controller.aspectFill());
    EXPECT_EQ(crop(), "");

    QSignalSpy rates(&controller, &VLCPlayerController::rateChanged);
    controller.setPlaybackRate(1.5f);
    // The repeated rate equals the current one, so only one rateChanged is counted.
    controller.setPlaybackRate(1.5f);
    EXPECT_EQ(controller.rate(), 1.5f);
    EXPECT_EQ(rates.count(), 1);
    EXPECT_FLOAT_EQ(libvlc_media_player_get_rate(controller.enginePlayer()), 1.5f);
}

TEST(PlayerController, TimeStandsStillWhileScrubbing) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    playing.open(filmPath);
    ASSERT_TRUE(playing.waitForTime(500));

    controller.beginScrub();
    // The scrubbed fraction becomes the position at once. Engine time updates are then ignored
    // until the scrub ends.
    controller.scrub(0.8);
    EXPECT_TRUE(controller.isScrubbing());
    EXPECT_EQ(controller.position(), 0.8);
    const QString elapsed = controller.elapsedText();
    const qint64 engineTime = libvlc_media_player_get_time(controller.enginePlayer());
    // Let the engine's clock move on by more than a second.
    ASSERT_TRUE(waitUntil([&] {
        return libvlc_media_player_get_time(controller.enginePlayer()) > engineTime + 1200;
    }));
    EXPECT_EQ(controller.position(), 0.8);
    EXPECT_EQ(controller.elapsedText(), elapsed);

    // Ending at 0.6 of the 20-second film seeks to 12 s. Fixed-width "mm:ss" text compares
    // correctly as a string.
    controller.endScrub(0.6);
    EXPECT_FALSE(controller.isScrubbing());
    EXPECT_TRUE(waitUntil(
        [&] { return controller.position() >= 0.6 && controller.elapsedText() >= "00:12"; }));
}

TEST(PlayerController, SkipsByTheGivenSeconds) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    playing.open(filmPath);
    ASSERT_TRUE(playing.waitForTime(500));
    // Ten seconds is half the film, so from about 0.5 s the position passes 0.5. Skipping back
    // again drops it below 0.4.
    controller.skipForward(10);
    ASSERT_TRUE(waitUntil([&] { return controller.position() >= 0.5; }));
    controller.skipBackward(10);
    EXPECT_TRUE(waitUntil([&] { return controller.position() < 0.4; }));
}

TEST(PlayerController, StopIsSafeTwiceAndEndsTheNotifications) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    playing.open(filmPath);
    ASSERT_TRUE(playing.waitForPlaying());
    controller.stop();
    // The audio session switches off as soon as stop is called, while the stopped state arrives
    // later from the engine.
    EXPECT_FALSE(AudioSession::shared().isActive());
    controller.stop();
    EXPECT_TRUE(waitUntil([&] { return controller.state() == PlayerState::stopped; }));
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_FALSE(controller.isBuffering());

    // Engine notifications no longer reach the controller.
    QSignalSpy states(&controller, &VLCPlayerController::stateChanged);
    QSignalSpy times(&controller, &VLCPlayerController::elapsedTextChanged);
    // libvlc_media_player_get_media hands back a reference that is released here. ":no-video" lets
    // the engine play with no picture output while the test restarts it behind the controller's
    // back.
    libvlc_media_t* media = libvlc_media_player_get_media(controller.enginePlayer());
    libvlc_media_add_option(media, ":no-video");
    libvlc_media_release(media);
    libvlc_media_player_play(controller.enginePlayer());
    EXPECT_TRUE(
        waitUntil([&] { return libvlc_media_player_get_time(controller.enginePlayer()) > 1500; }));
    // Over more than 1.5 s of engine playback, neither a state nor a time signal reached the
    // controller.
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(times.count(), 0);
    libvlc_media_player_stop(controller.enginePlayer());
}

TEST(PlayerController, ReleasesWhilePlaying) {
    PlayingController playing;
    playing.open(episodePath);
    ASSERT_TRUE(playing.waitForPlaying());
    // Destroying the controller mid-playback, then waiting, lets any queued engine notifications
    // arrive after it is gone.
    playing.controller.reset();
    // Notifications still queued for it are dropped, not delivered to a dead object.
    QTest::qWait(100);
}

TEST(PlayerController, PictureInPictureNeedsAWindowControl) {
    PlayingController playing;
    VLCPlayerController& controller = *playing.controller;
    playing.open(filmPath);
    ASSERT_TRUE(waitUntil([&] { return playing.video.framesDrawn() > 0; }));
    ASSERT_TRUE(controller.piPDrawable());
    // The tests provide no window control, so toggling picture in picture leaves it inactive and
    // not ready. The drawable still reports its 160 by 120 bounds.
    EXPECT_EQ(controller.piPDrawable()->windowControl(), nullptr);
    controller.togglePictureInPicture();
    EXPECT_FALSE(controller.isPiPActive());
    EXPECT_FALSE(controller.isPiPReady());
    EXPECT_EQ(controller.piPDrawable()->bounds(), QSizeF(160, 120));
}

} // namespace
