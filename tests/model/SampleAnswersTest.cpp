// Answers captured from real panels, with their odd types kept.

#include "Fixtures.h"
#include "QtPrinters.h"
#include "model/CatalogDecoding.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::fixture;

QByteArray sample(const char* name) {
    return fixture(QStringLiteral("xtream/") + QLatin1String(name));
}

TEST(RealPanelAnswers, ListsDecodeWholeWithTheirValues) {
    const auto live = decodeLiveChannels(sample("live_streams.json"));
    ASSERT_TRUE(live);
    EXPECT_EQ(live->size(), 8);
    EXPECT_EQ(live->front().id, 303879);
    EXPECT_EQ(live->front().name, "VIP Sky Sports News FHD");
    EXPECT_EQ(live->front().categoryID, "7723");
    EXPECT_EQ(live->front().addedTimestamp, 1532728123.0);
    EXPECT_FALSE(live->front().hasArchive);

    const auto movies = decodeMovies(sample("vod_streams.json"));
    ASSERT_TRUE(movies);
    EXPECT_EQ(movies->size(), 4);
    EXPECT_EQ(movies->front().rating, 6.8);
    EXPECT_EQ(movies->front().rating5, 3.4);
    EXPECT_EQ(movies->front().containerExtension, "mp4");

    const auto series = decodeSeriesList(sample("series.json"));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->size(), 5);
    EXPECT_EQ(series->front().id, 11);
    EXPECT_EQ(series->front().name, "Shameless");

    const auto categories = decodeCategories(sample("categories.json"));
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->front(), (Category{"113", "COMPLETED SERIES"}));
}

TEST(RealPanelAnswers, LoginAnswersOfEveryPanelBuild) {
    struct Case {
        const char* file;
        QString username;
        std::optional<qint64> expiry;
        qint64 maxConnections;
    };
    const Case cases[] = {
        {"login.json", "HELLRAISER_USERNAME", 1550619710, 2},
        {"login_2024_https_port_empty.json", "username", 1746833038, 1},
        {"login_xcvm_int_fields.json", "testxc", std::nullopt, 1},
        {"login_nonxc_int_timestamps.json", "USER", 1782972755, 1},
    };
    for (const Case& c : cases) {
        const auto answer = decodeLoginAnswer(sample(c.file));
        ASSERT_TRUE(answer) << c.file;
        const AccountInfo& account = answer->response.userInfo;
        EXPECT_FALSE(answer->credentialsRejected) << c.file;
        EXPECT_EQ(account.username, c.username) << c.file;
        EXPECT_EQ(account.status, "Active") << c.file;
        EXPECT_EQ(account.maxConnections, c.maxConnections) << c.file;
        EXPECT_EQ(account.expiryDate ? std::optional(account.expiryDate->toSecsSinceEpoch())
                                     : std::nullopt,
                  c.expiry)
            << c.file;
    }
}

TEST(RealPanelAnswers, SeriesInformationShapes) {
    const auto object = decodeSeriesDetail(sample("series_info_object.json"));
    ASSERT_TRUE(object);
    ASSERT_EQ(object->episodesBySeason.size(), 1);
    const Episode& first = object->episodesBySeason[0].episodes.front();
    EXPECT_EQ(first.id, "2");
    EXPECT_EQ(first.episodeNum, 1);
    EXPECT_EQ(first.durationSeconds, 649);

    const auto integers = decodeSeriesDetail(sample("series_info_nonxc_int_ids.json"));
    ASSERT_TRUE(integers);
    ASSERT_FALSE(integers->episodesBySeason.isEmpty());
    EXPECT_EQ(integers->episodesBySeason[0].episodes.front().id, "26032");

    // Seasons as an array of arrays are not the mapping the client reads.
    const auto arrays = decodeSeriesDetail(sample("series_info_array_RECONSTRUCTED.json"));
    ASSERT_TRUE(arrays);
    EXPECT_TRUE(arrays->episodesBySeason.isEmpty());
}

TEST(RealPanelAnswers, BadCredentialsObjectFailsAsAListAndRejectsTheLogin) {
    const QByteArray body = R"({"user_info":{"auth":0}})";
    EXPECT_FALSE(decodeMovies(body));
    const auto login = decodeLoginAnswer(body);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->credentialsRejected);
}

} // namespace
} // namespace kavo
