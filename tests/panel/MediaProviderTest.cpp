#include "GeneratedMediaProvider.h"
#include "LivePlaylist.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kavo::panel;

namespace {

TEST(LivePlaylist, SlidesOverALoopMarkingEachRestart) {
    const LivePlaylist playlist{1001, 2, 4, 3};
    // At 15.5 s the newest segment is number 7: the window holds 5, 6 and 7, and the loop
    // restarted at 4 (before the window) and will again at 8.
    EXPECT_EQ(playlist.at(15'500), "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n"
                                   "#EXT-X-MEDIA-SEQUENCE:5\n#EXT-X-DISCONTINUITY-SEQUENCE:1\n"
                                   "#EXTINF:2.000,\n1001/5.ts\n#EXTINF:2.000,\n1001/6.ts\n"
                                   "#EXTINF:2.000,\n1001/7.ts\n");
    // At 17 s segment 8 starts the loop anew inside the window.
    const QByteArray later = playlist.at(17'000);
    EXPECT_TRUE(later.contains("#EXT-X-MEDIA-SEQUENCE:6\n#EXT-X-DISCONTINUITY-SEQUENCE:1\n"));
    EXPECT_TRUE(later.contains("1001/7.ts\n#EXT-X-DISCONTINUITY\n#EXTINF:2.000,\n1001/8.ts\n"));
    // At the start of time the window is short and has nothing to mark.
    EXPECT_EQ(playlist.at(0), "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n"
                              "#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-DISCONTINUITY-SEQUENCE:0\n"
                              "#EXTINF:2.000,\n1001/0.ts\n");
}

class GeneratedMediaTest : public testing::Test {
protected:
    // 60 channels (1001…), 300 films (100001…), 40 series with episodes from 1000001.
    GeneratedMediaProvider provider{CatalogueShape{}, QStringLiteral(KAVO_TEST_MEDIA_DIR),
                                    [] { return qint64(15'500); }};
};

TEST_F(GeneratedMediaTest, ServesTheCatalogueStreams) {
    const auto playlist = provider.find({MediaKind::live, QStringLiteral("1001.m3u8")});
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->contentType, "application/vnd.apple.mpegurl");
    EXPECT_TRUE(std::get<QByteArray>(playlist->content).contains("1001/7.ts"));

    const auto segment = provider.find({MediaKind::live, QStringLiteral("1060/7.ts")});
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->contentType, "video/mp2t");
    EXPECT_TRUE(std::get<QString>(segment->content).endsWith("/live3.ts"));

    const auto film = provider.find({MediaKind::movie, QStringLiteral("100001.mp4")});
    ASSERT_TRUE(film);
    EXPECT_EQ(film->contentType, "video/mp4");
    EXPECT_GT(QFileInfo(std::get<QString>(film->content)).size(), 10'000);

    const auto episode = provider.find({MediaKind::series, QStringLiteral("1000001.mkv")});
    ASSERT_TRUE(episode);
    EXPECT_EQ(episode->contentType, "video/x-matroska");
    EXPECT_TRUE(QFileInfo::exists(std::get<QString>(episode->content)));
}

TEST_F(GeneratedMediaTest, FindsNothingTheCatalogueLacks) {
    const MediaRequest unknown[] = {
        {MediaKind::live, QStringLiteral("1000.m3u8")},      // before the first channel
        {MediaKind::live, QStringLiteral("1061.m3u8")},      // after the last
        {MediaKind::live, QStringLiteral("1001.mp4")},       // not a playlist
        {MediaKind::live, QStringLiteral("1001/7.mp4")},     // not a segment
        {MediaKind::movie, QStringLiteral("99.mp4")},        // no such film
        {MediaKind::movie, QStringLiteral("100301.mp4")},    // one past the last film
        {MediaKind::movie, QStringLiteral("100001.mkv")},    // the film is an MP4
        {MediaKind::movie, QStringLiteral("100001/1.mp4")},  // films have no segments
        {MediaKind::movie, QStringLiteral("../100001.mp4")}, // not a stream file
        {MediaKind::series, QStringLiteral("1000001.mp4")},  // the episode is Matroska
        {MediaKind::series, QStringLiteral("1000020.mkv")},  // past the season's episodes
        {MediaKind::series, QStringLiteral("5800001.mkv")},  // past the last series
    };
    for (const MediaRequest& request : unknown)
        EXPECT_FALSE(provider.find(request)) << request.file.toStdString();
}

} // namespace
