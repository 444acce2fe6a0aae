#include "player/RecentFrames.h"

#include <gtest/gtest.h>

using namespace kavo::player;

namespace {

VideoFrame frameNumber(quint64 serial, QByteArray pixels = QByteArray(4, '\0')) {
    return VideoFrame{std::move(pixels), QSize(1, 1), 4, serial};
}

TEST(RecentFrames, AViewBehindByABurstDrawsEachPictureInTurn) {
    RecentFrames frames;
    EXPECT_TRUE(frames.after(0).isNull());
    EXPECT_TRUE(frames.newest().isNull());

    frames.push(frameNumber(1));
    frames.push(frameNumber(2));
    EXPECT_EQ(frames.after(0).serial, 1u);
    EXPECT_EQ(frames.after(1).serial, 2u);
    // Nothing newer than the last drawn: the newest again, as a redraw needs.
    EXPECT_EQ(frames.after(2).serial, 2u);
    EXPECT_EQ(frames.newest().serial, 2u);
}

TEST(RecentFrames, AViewFurtherBehindSkipsWhatIsNoLongerKept) {
    RecentFrames frames;
    for (quint64 serial = 1; serial <= 5; ++serial)
        frames.push(frameNumber(serial));
    EXPECT_EQ(frames.after(1).serial, 4u);
    EXPECT_EQ(frames.after(4).serial, 5u);
    // A view of another stream, whose count ran further.
    EXPECT_EQ(frames.after(90).serial, 5u);
}

TEST(RecentFrames, LetsGoOfTheOldestPicturesBuffer) {
    RecentFrames frames;
    QByteArray first(16, 'a');
    frames.push(frameNumber(1, first));
    frames.push(frameNumber(2));
    EXPECT_FALSE(first.isDetached()); // still drawn from
    frames.push(frameNumber(3));
    // The engine may write into it again.
    EXPECT_TRUE(first.isDetached());
}

} // namespace
