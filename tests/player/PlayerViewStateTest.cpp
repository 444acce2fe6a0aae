/*
 * Tests PlayerViewState, which decides whether the player controls show, handles the lock, arms
 * and cancels an auto-hide, counts a play on coming up, and saves the resume position in a
 * LocalStore on leaving. ManualHideTimer replaces the real hide timer and writes into a
 * ManualTimerLog that belongs to the fixture. This lets a test fire the pending wait, or fire the
 * waits that were replaced or cancelled, to show that stale callbacks change nothing. Each state
 * is built on the fixture's store over a test database, so plays, last-watched entries and resume
 * fractions can be read straight from the store. The last test runs MonotonicHideTimer against
 * real time.
 */
#include "player/PlayerViewState.h"

#include "TestDatabase.h"
#include "persistence/LocalStore.h"
#include "player/HideTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace kavo;
using namespace kavo::player;
using namespace std::chrono_literals;

namespace {

// A hide timer the test runs by hand: it keeps the pending wait and every wait that was
// replaced or cancelled, so the test can fire those too.
struct ManualTimerLog {
    // The wait the state armed last, or empty once it has fired or been dropped.
    std::function<void()> pending;
    // The delay of the last start, which lets tests check the four-second wait.
    std::chrono::milliseconds delay{0};
    // The number of start calls, which lets tests tell a re-arm from a wait that was left running.
    int starts = 0;
    // Every callback that was replaced or cancelled, kept so that tests can call it and show it
    // has no effect.
    std::vector<std::function<void()>> dropped;

    // pending is emptied before the callback runs, so a callback that starts a new wait keeps that
    // wait. Calling this with nothing pending throws std::bad_function_call.
    void fire() { std::exchange(pending, {})(); }
    void fireDropped() {
        for (const auto& elapsed : dropped)
            elapsed();
    }
};

class ManualHideTimer final : public HideTimer {
public:
    explicit ManualHideTimer(ManualTimerLog& log)
        : m_log(log) {}
    // Cancelling first moves a replaced wait into dropped, as a real timer would abandon it, and
    // the counter and delay then record the new wait.
    void start(std::chrono::milliseconds delay, std::function<void()> elapsed) override {
        cancel();
        m_log.pending = std::move(elapsed);
        m_log.delay = delay;
        ++m_log.starts;
    }
    // Only a live wait is recorded, so a second cancel adds no empty callback to dropped.
    void cancel() override {
        if (m_log.pending)
            m_log.dropped.push_back(std::exchange(m_log.pending, {}));
    }

private:
    // A reference into the fixture's log, which outlives the state and the timer it owns.
    ManualTimerLog& m_log;
};

class PlayerViewStateTest : public testing::Test {
protected:
    // Each state shares the fixture's store and log. Its item points at port 1 of the local host,
    // so nothing plays, and only kind and contentID matter to the store.
    std::unique_ptr<PlayerViewState> makeState(ContentKind kind, qint64 contentID) {
        auto state =
            std::make_unique<PlayerViewState>(store, std::make_unique<ManualHideTimer>(timer));
        state->setItem(PlayableItem::make(QStringLiteral("عنوان"),
                                          QUrl(QStringLiteral("http://127.0.0.1:1/x.mp4")), kind,
                                          contentID));
        return state;
    }

    test::TestDatabase database;
    // The store is built from the database declared above it, and member order makes the database
    // exist first.
    LocalStore store{*database.database};
    ManualTimerLog timer;
};

// A new state has touched neither the timer nor the store; only comeUp does.
TEST_F(PlayerViewStateTest, StartsWithTheControlsShownUnlockedAndNothingPending) {
    const auto state = makeState(ContentKind::movie, 7);
    EXPECT_TRUE(state->showControls());
    EXPECT_FALSE(state->isLocked());
    EXPECT_FALSE(state->isHidePending());
    EXPECT_FALSE(state->hasLeft());
    EXPECT_EQ(timer.starts, 0);
    EXPECT_TRUE(store.watchCounts().isEmpty());
}

// A second comeUp neither counts again nor re-arms, so there is one play under "movie:7" (kind:id)
// and one start.
TEST_F(PlayerViewStateTest, ComingUpCountsOnePlayAndHidesFourSecondsLater) {
    const auto state = makeState(ContentKind::movie, 7);
    QSignalSpy shown(state.get(), &PlayerViewState::showControlsChanged);
    state->comeUp();
    state->comeUp();
    EXPECT_EQ(store.watchCounts().value(QStringLiteral("movie:7")), 1);
    EXPECT_TRUE(store.lastWatched().contains(QStringLiteral("movie:7")));
    ASSERT_TRUE(state->isHidePending());
    EXPECT_EQ(timer.delay, 4000ms);
    EXPECT_EQ(timer.starts, 1);

    // The auto-hide uses its own fade, and it changes showControls exactly once.
    timer.fire();
    EXPECT_FALSE(state->showControls());
    EXPECT_EQ(state->fadeDuration(), PlayerViewState::autoHideFade);
    EXPECT_FALSE(state->isHidePending());
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(PlayerViewStateTest, ALiveChannelCountsAPlayToo) {
    const auto state = makeState(ContentKind::live, 1001);
    state->comeUp();
    EXPECT_EQ(store.watchCounts().value(QStringLiteral("live:1001")), 1);
}

// stored is put into the store before the state exists, and used is the resumeFraction the state
// must then report.
struct ResumeCase {
    ContentKind kind;
    double stored;
    double used;
};

class ResumeReadTest : public PlayerViewStateTest,
                       public testing::WithParamInterface<ResumeCase> {};

// The fraction is read when the item is set, because the store is filled before makeState.
TEST_P(ResumeReadTest, FilmsAndSeriesStartWhereTheyStoppedLiveFromNow) {
    store.setResume(GetParam().kind, 42, GetParam().stored);
    const auto state = makeState(GetParam().kind, 42);
    EXPECT_EQ(state->resumeFraction(), GetParam().used);
}

// The fourth row shows that a live item ignores its stored 0.5 and starts at 0.
INSTANTIATE_TEST_SUITE_P(Table, ResumeReadTest,
                         testing::Values(ResumeCase{ContentKind::movie, 0.5, 0.5},
                                         ResumeCase{ContentKind::series, 0.3, 0.3},
                                         ResumeCase{ContentKind::movie, 0, 0},
                                         // Whatever the store may hold for a channel.
                                         ResumeCase{ContentKind::live, 0.5, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// acted re-arms: the first wait goes into dropped, and firing it keeps the controls up with the
// new wait still pending.
TEST_F(PlayerViewStateTest, EveryActionStartsTheFourSecondsAgainAndAReplacedWaitNeverHides) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();
    state->acted();
    EXPECT_EQ(timer.starts, 2);
    ASSERT_EQ(timer.dropped.size(), 1u);
    timer.fireDropped();
    EXPECT_TRUE(state->showControls());
    EXPECT_TRUE(state->isHidePending());

    timer.fire();
    EXPECT_FALSE(state->showControls());
}

// A hiding tap leaves the first wait running, so starts stays at 1. A showing tap arms a fresh
// wait (starts 2), and the old one, now dropped, hides nothing.
TEST_F(PlayerViewStateTest, ATapTogglesTheControlsAndOnlyAShowingTapReArms) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();

    state->tap();
    EXPECT_FALSE(state->showControls());
    EXPECT_EQ(state->fadeDuration(), PlayerViewState::tapFade);
    // The wait from coming up is still pending and hides nothing more when it ends.
    EXPECT_EQ(timer.starts, 1);
    EXPECT_TRUE(state->isHidePending());

    state->tap();
    EXPECT_TRUE(state->showControls());
    EXPECT_EQ(timer.starts, 2);
    timer.fireDropped();
    EXPECT_TRUE(state->showControls());
    timer.fire();
    EXPECT_FALSE(state->showControls());
}

// Only a change of position counts as movement. Repeating (10,10) leaves starts at 2, and (11,10)
// raises it to 3.
TEST_F(PlayerViewStateTest, PointerMovementShowsAndReArmsButAStillPointerDoesNothing) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();
    timer.fire();
    ASSERT_FALSE(state->showControls());

    state->pointerMoved({10, 10});
    EXPECT_TRUE(state->showControls());
    EXPECT_EQ(timer.starts, 2);
    state->pointerMoved({10, 10});
    EXPECT_EQ(timer.starts, 2);
    state->pointerMoved({11, 10});
    EXPECT_EQ(timer.starts, 3);
}

// When the pointer has just brought the controls up, the next tap is taken as part of the same
// gesture and keeps them. This holds only until the controls are shown by a tap or hidden by the
// auto-hide.
TEST_F(PlayerViewStateTest, AClickRightAfterThePointerBroughtTheControlsUpKeepsThem) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();
    timer.fire();
    ASSERT_FALSE(state->showControls());

    // Moving to the video and clicking it is one gesture: the controls stay.
    state->pointerMoved({10, 10});
    state->pointerMoved({20, 12});
    state->tap();
    EXPECT_TRUE(state->showControls());
    EXPECT_TRUE(state->isHidePending());
    state->tap();
    EXPECT_FALSE(state->showControls());

    // Shown by a click, not the pointer: the next click hides them.
    state->tap();
    ASSERT_TRUE(state->showControls());
    state->pointerMoved({30, 12});
    state->tap();
    EXPECT_FALSE(state->showControls());

    // Hidden by the auto-hide in between: the pointer's next showing counts afresh.
    state->pointerMoved({40, 12});
    timer.fire();
    ASSERT_FALSE(state->showControls());
    state->tap();
    EXPECT_TRUE(state->showControls());
}

// Locking cancels the pending wait and keeps the controls up. While locked, tap, pointer movement
// and acted arm nothing, and commandForKey returns None even for Escape in full screen.
TEST_F(PlayerViewStateTest, LockingKeepsTheControlsWithoutAutoHideAndIgnoresTapsAndKeys) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();
    QSignalSpy locked(state.get(), &PlayerViewState::lockedChanged);

    state->toggleLock();
    EXPECT_TRUE(state->isLocked());
    EXPECT_EQ(locked.count(), 1);
    EXPECT_FALSE(state->isHidePending());
    EXPECT_TRUE(state->showControls());
    // The wait that was pending when the lock came never hides.
    timer.fireDropped();
    EXPECT_TRUE(state->showControls());

    state->tap();
    state->pointerMoved({50, 50});
    state->acted();
    EXPECT_TRUE(state->showControls());
    EXPECT_FALSE(state->isHidePending());
    EXPECT_EQ(state->commandForKey(Qt::Key_Space, Qt::NoModifier, false),
              PlayerKeys::Command::None);
    EXPECT_EQ(state->commandForKey(Qt::Key_Escape, Qt::NoModifier, true),
              PlayerKeys::Command::None);
}

// unlock shows the controls and arms exactly one new wait, and keys work again.
TEST_F(PlayerViewStateTest, UnlockingShowsTheControlsAndReArms) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();
    state->toggleLock();
    const int startsWhileLocked = timer.starts;

    state->unlock();
    EXPECT_FALSE(state->isLocked());
    EXPECT_TRUE(state->showControls());
    EXPECT_TRUE(state->isHidePending());
    EXPECT_EQ(timer.starts, startsWhileLocked + 1);
    EXPECT_EQ(state->commandForKey(Qt::Key_Space, Qt::NoModifier, false),
              PlayerKeys::Command::TogglePlayPause);
    timer.fire();
    EXPECT_FALSE(state->showControls());
}

// Pressing the lock button a second time unlocks the same way unlock does, including re-arming the
// hide.
TEST_F(PlayerViewStateTest, TheLockButtonPressedAgainUnlocksAndReArms) {
    const auto state = makeState(ContentKind::movie, 7);
    state->comeUp();
    state->toggleLock();
    state->toggleLock();
    EXPECT_FALSE(state->isLocked());
    EXPECT_TRUE(state->isHidePending());
    timer.fire();
    EXPECT_FALSE(state->showControls());
}

// savedAfter is what the store must hold for the item after leave(position).
struct LeaveCase {
    ContentKind kind;
    double earlier; // stored before this play, 0 for none
    double position;
    double savedAfter;
};

class LeaveTest : public PlayerViewStateTest, public testing::WithParamInterface<LeaveCase> {};

// The stopRequested handler records the stored fraction and the hide flag at the moment of the
// stop. This proves the save comes before the stop and the cancel of the hide comes after it.
TEST_P(LeaveTest, SavesThenStopsThenCancelsTheHideOnce) {
    const LeaveCase& c = GetParam();
    store.setResume(c.kind, 42, c.earlier);
    const auto state = makeState(c.kind, 42);
    state->comeUp();

    // What the store and the hide look like at the moment the controller is told to stop.
    std::vector<std::pair<double, bool>> atStop;
    QObject::connect(state.get(), &PlayerViewState::stopRequested, [&] {
        atStop.emplace_back(store.resumeFraction(c.kind, 42), state->isHidePending());
    });
    // position is the fraction reached, which leave passes to the store unless the item is live.
    state->leave(c.position);
    ASSERT_EQ(atStop.size(), 1u);
    EXPECT_EQ(atStop[0].first, c.savedAfter);
    EXPECT_TRUE(atStop[0].second) << "the hide is cancelled after the stop";
    EXPECT_FALSE(state->isHidePending());
    EXPECT_TRUE(state->hasLeft());
    timer.fireDropped();
    EXPECT_TRUE(state->showControls());

    // Any later path away does nothing more, and nothing arms a hide again.
    state->leave(0.7);
    state->acted();
    EXPECT_EQ(atStop.size(), 1u);
    EXPECT_EQ(store.resumeFraction(c.kind, 42), c.savedAfter);
    EXPECT_FALSE(state->isHidePending());
}

// The first two rows save mid-film positions unchanged, one for a film and one for an episode.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaveTest,
    testing::Values(
        LeaveCase{ContentKind::movie, 0, 0.5, 0.5}, LeaveCase{ContentKind::series, 0, 0.25, 0.25},
        // Near either end the store drops the position, and with it an earlier one.
        LeaveCase{ContentKind::movie, 0.4, 0.01, 0}, LeaveCase{ContentKind::movie, 0.4, 0.97, 0},
        // A stream that failed before playing closes at 0.
        LeaveCase{ContentKind::movie, 0.4, 0, 0},
        // A channel never saves, and what the store holds for it stays.
        LeaveCase{ContentKind::live, 0, 0.5, 0}, LeaveCase{ContentKind::live, 0.3, 0.5, 0.3}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Even when nothing is saved, leaving a channel must stop its player, and no "live:1001" resume
// entry appears.
TEST_F(PlayerViewStateTest, AChannelThatLeavesStillStopsItsPlayer) {
    const auto state = makeState(ContentKind::live, 1001);
    QSignalSpy stop(state.get(), &PlayerViewState::stopRequested);
    state->comeUp();
    state->leave(0.5);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_FALSE(store.resume().contains(QStringLiteral("live:1001")));
}

// A past programme from a channel's archive: the film's controls, but it neither starts from
// nor saves a position, and its play counts for the channel.
TEST_F(PlayerViewStateTest, AChannelsRecordingHasTheFilmsControlsAndKeepsNoPosition) {
    // The 0.4 already stored for the channel must survive, which shows that the recording reads
    // and writes no position.
    store.setResume(ContentKind::live, 1001, 0.4);
    PlayerViewState state(store, std::make_unique<ManualHideTimer>(timer));
    QSignalSpy stop(&state, &PlayerViewState::stopRequested);
    state.setItem(PlayableItem::makeCatchup(
        QStringLiteral("قناة — نشرة"),
        QUrl(QStringLiteral("http://127.0.0.1:1/timeshift/u/p/60/2026-12-12:20-00/1001.ts")),
        1001));
    // A catch-up item is not live, so Right skips as it does for a film.
    EXPECT_FALSE(state.isLive());
    EXPECT_EQ(state.resumeFraction(), 0);
    EXPECT_EQ(state.commandForKey(Qt::Key_Right, Qt::NoModifier, false),
              PlayerKeys::Command::SkipForward);

    state.comeUp();
    state.leave(0.5);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(store.resumeFraction(ContentKind::live, 1001), 0.4);
    EXPECT_EQ(store.watchCounts(), (QHash<QString, qint64>{{QStringLiteral("live:1001"), 1}}));
}

// Uses real time. The second start replaces the first before 1 ms passes, so only the second
// callback may run, within 5 s. A wait cancelled right after its start must not fire in the 20 ms
// that follow.
TEST(MonotonicHideTimer, ACancelledOrReplacedWaitNeverCallsBack) {
    MonotonicHideTimer timer;
    int first = 0;
    int second = 0;
    timer.start(1ms, [&] { ++first; });
    timer.start(1ms, [&] { ++second; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return second == 1; }, 5000));
    EXPECT_EQ(first, 0);

    timer.start(1ms, [&] { ++second; });
    timer.cancel();
    QTest::qWait(20);
    EXPECT_EQ(second, 1);
}

} // namespace
