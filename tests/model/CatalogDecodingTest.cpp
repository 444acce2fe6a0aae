/*
 * Feeds JSON bodies through the catalogue decoders and checks the records they build: loosely
 * typed panel fields, fallbacks for missing or empty values, lowercased search keys, account
 * details and login rejection, grouping of series episodes, and how failures are reported. Each
 * decoder returns a Decoded value holding either the records or an error text. valueOf unwraps it,
 * recording a failure with that text and returning a default value so the test can carry on.
 * Several cases check that malformed input comes back as an error rather than ending the process.
 */
#include "model/CatalogDecoding.h"

#include "QtPrinters.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace kavo {
namespace {

// The length is passed explicitly, so the bytes are taken exactly as written.
QByteArray operator""_json(const char* text, size_t size) {
    return QByteArray(text, qsizetype(size));
}

template <typename T>
T valueOf(Decoded<T> decoded) {
    EXPECT_TRUE(decoded.has_value()) << (decoded ? std::string() : decoded.error().toStdString());
    // On failure, an empty T lets the size assertions that follow fail cleanly instead of touching
    // missing data.
    return decoded ? *std::move(decoded) : T{};
}

const QString emDash = QStringLiteral("\u2014");

// Matches the form of generated ids: 36 characters, upper case, and parsing as a uuid that is not
// null.
bool isUuidText(const QString& text) {
    return text.size() == 36 && text == text.toUpper() && !QUuid::fromString(text).isNull();
}

TEST(LiveChannelDecoding, ReadsMixedTypesAndLeavesMissingFieldsAbsent) {
    const auto channels = valueOf(decodeLiveChannels(
        R"([{"stream_id":"101","num":5,"name":"Sport HD","tv_archive":"1"}])"_json));
    ASSERT_EQ(channels.size(), 1);
    const LiveChannel& c = channels[0];
    EXPECT_EQ(c.id, 101);
    EXPECT_EQ(c.num, 5);
    EXPECT_EQ(c.name, "Sport HD");
    EXPECT_EQ(c.searchKey, "sport hd");
    EXPECT_TRUE(c.hasArchive);
    // Keys the body lacks stay absent rather than becoming empty values.
    EXPECT_FALSE(c.icon || c.categoryID || c.epgChannelID || c.addedTimestamp);
}

TEST(LiveChannelDecoding, IdentifierFallbacks) {
    const auto channels = valueOf(decodeLiveChannels(
        R"([{"stream_id":101.9},{"stream_id":"101.9"},{"stream_id":true},{}])"_json));
    ASSERT_EQ(channels.size(), 4);
    // The number 101.9 is truncated to 101. The string "101.9", a boolean and a missing key all
    // give 0.
    EXPECT_EQ(channels[0].id, 101);
    EXPECT_EQ(channels[1].id, 0);
    EXPECT_EQ(channels[2].id, 0);
    EXPECT_EQ(channels[3].id, 0);
}

TEST(LiveChannelDecoding, EmptyOrNullNameFallsBackToDash) {
    const auto channels =
        valueOf(decodeLiveChannels(R"([{"name":""},{"name":null},{"name":7}])"_json));
    ASSERT_EQ(channels.size(), 3);
    EXPECT_EQ(channels[0].name, emDash);
    // The search key of the dash fallback is the dash itself.
    EXPECT_EQ(channels[0].searchKey, emDash);
    EXPECT_EQ(channels[1].name, emDash);
    // A numeric name becomes its text.
    EXPECT_EQ(channels[2].name, "7");
}

TEST(CategoryDecoding, NumericIdentifierBecomesTextAndMissingOneARandomUuid) {
    const QByteArray body =
        R"([{"category_id":7,"category_name":"أفلام"},{"category_name":""}])"_json;
    const auto first = valueOf(decodeCategories(body));
    const auto second = valueOf(decodeCategories(body));
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0], (Category{"7", QStringLiteral("أفلام")}));
    EXPECT_TRUE(isUuidText(first[1].id)) << first[1].id.toStdString();
    EXPECT_EQ(first[1].name, emDash);
    // A missing category id gets a fresh random uuid on each decode, so two decodes of one body
    // differ.
    EXPECT_NE(first[1].id, second[1].id);
}

TEST(MovieDecoding, ReadsEveryFieldFromItsKey) {
    const auto movies = valueOf(decodeMovies(R"([{
        "stream_id": 42, "name": "The Silent Harbor", "stream_icon": "http://p/i.png",
        "category_id": "3", "rating": "7.5", "rating_5based": 3.8, "plot": "Plot",
        "genre": "Drama", "cast": "A, B", "director": "C", "release_date": "2019-05-01",
        "container_extension": "mkv", "youtube_trailer": "abc", "episode_run_time": 95,
        "added": "1700000000", "stream_type": "movie", "is_adult": "0"}])"_json));
    ASSERT_EQ(movies.size(), 1);
    // The numeric episode_run_time becomes the text "95", and the string "added" becomes a double.
    const Movie expected{42,
                         "The Silent Harbor",
                         "the silent harbor",
                         "http://p/i.png",
                         "3",
                         7.5,
                         3.8,
                         "Plot",
                         "Drama",
                         "A, B",
                         "C",
                         "2019-05-01",
                         "mkv",
                         "abc",
                         "95",
                         1700000000.0};
    EXPECT_EQ(movies[0], expected);
}

TEST(MovieDecoding, UnreadableOptionalsAreAbsent) {
    const auto movies = valueOf(decodeMovies(
        R"([{"rating":"","rating_5based":"n/a","container_extension":"","added":" 7"},
            {"rating":"7"},{"rating":7}])"_json));
    ASSERT_EQ(movies.size(), 3);
    EXPECT_FALSE(movies[0].rating || movies[0].rating5 || movies[0].containerExtension ||
                 movies[0].addedTimestamp);
    EXPECT_EQ(movies[1].rating, 7.0);
    EXPECT_EQ(movies[2].rating, 7.0);
}

TEST(SeriesDecoding, ReadsReleaseDateWithUnderscoreAndLastModified) {
    const auto series = valueOf(decodeSeriesList(
        R"([{"series_id":"9","name":"مسلسل الحارة","cover":"c.png","release_date":"2020",
             "last_modified":"1690000000","rating":"8"}])"_json));
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(series[0].id, 9);
    // Arabic has no case, so the search key equals the name.
    EXPECT_EQ(series[0].searchKey, QStringLiteral("مسلسل الحارة"));
    EXPECT_EQ(series[0].releaseDate, "2020");
    EXPECT_EQ(series[0].lastModified, 1690000000.0);
    EXPECT_EQ(series[0].rating, 8.0);
}

TEST(SearchKey, LowerCasesFullyWithoutOtherChanges) {
    const auto channels = valueOf(decodeLiveChannels(
        R"([{"name":"  ÉCOLE TV "},{"name":"İstanbul"},{"name":"ΣΟΦΙΑ"},{"name":"قناة MBC"}])"_json));
    ASSERT_EQ(channels.size(), 4);
    // Whitespace is kept; only the letter case changes.
    EXPECT_EQ(channels[0].searchKey, QStringLiteral("  école tv "));
    // The full mapping of U+0130 is "i" followed by U+0307 COMBINING DOT ABOVE.
    EXPECT_EQ(channels[1].searchKey, QStringLiteral("i\u0307stanbul"));
    EXPECT_EQ(channels[2].searchKey, QStringLiteral("σοφια"));
    EXPECT_EQ(channels[3].searchKey, QStringLiteral("قناة mbc"));
}

TEST(AccountDecoding, ReadsTheAccountAndTheRejection) {
    const auto answer = valueOf(decodeLoginAnswer(
        R"({"user_info":{"username":true,"status":"Active","exp_date":"1550619710",
            "is_trial":"1","active_cons":"2","max_connections":3,"message":"مرحبا","auth":1}})"_json));
    const AccountInfo& account = answer.response.userInfo;
    // A boolean username true becomes the text "1".
    EXPECT_EQ(account.username, "1");
    EXPECT_EQ(account.status, "Active");
    ASSERT_TRUE(account.expiryDate);
    // The exp_date string is read as seconds since the epoch.
    EXPECT_EQ(account.expiryDate->toSecsSinceEpoch(), 1550619710);
    EXPECT_TRUE(account.isTrial);
    EXPECT_EQ(account.activeConnections, 2);
    EXPECT_EQ(account.maxConnections, 3);
    EXPECT_EQ(account.message, QStringLiteral("مرحبا"));
    EXPECT_FALSE(answer.credentialsRejected);

    // auth 0 marks the credentials as rejected, whether it is a number or a string.
    for (const char* body : {R"({"user_info":{"auth":0}})", R"({"user_info":{"auth":"0"}})"})
        EXPECT_TRUE(valueOf(decodeLoginAnswer(body)).credentialsRejected) << body;
}

TEST(AccountDecoding, EmptyAccountObjectTakesEveryFallback) {
    const auto answer = valueOf(decodeLoginAnswer(R"({"user_info":{}})"_json));
    const AccountInfo& account = answer.response.userInfo;
    // A missing username falls back to the dash, and a missing status to "Unknown".
    EXPECT_EQ(account.username, emDash);
    EXPECT_EQ(account.status, "Unknown");
    EXPECT_FALSE(account.expiryDate || account.message || account.isTrial);
    EXPECT_EQ(account.activeConnections, 0);
    EXPECT_EQ(account.maxConnections, 0);
    EXPECT_FALSE(answer.credentialsRejected);
}

TEST(EpisodeDecoding, InfoIsOptionalAndImageFallsBackToCoverBig) {
    const auto detail = valueOf(decodeSeriesDetail(R"({"episodes":{"1":[
        {"id":"11","episode_num":"1","title":"One","container_extension":"mkv",
         "info":{"duration_secs":"1500","movie_image":"","cover_big":"big.jpg"}},
        {"id":12,"info":[]},
        {"info":{"movie_image":"m.jpg","cover_big":"big.jpg","duration_secs":60.5}}]}})"_json));
    ASSERT_EQ(detail.episodesBySeason.size(), 1);
    const auto& episodes = detail.episodesBySeason[0].episodes;
    ASSERT_EQ(episodes.size(), 3);
    // An empty movie_image falls back to cover_big, and the duration string is parsed.
    EXPECT_EQ(episodes[0], (Episode{"11", 1, "One", "mkv", 1500, "big.jpg"}));
    // An info given as an array is tolerated, the title defaults to "Episode", and the optional
    // fields stay absent.
    EXPECT_EQ(episodes[1], (Episode{"12", 0, "Episode", std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(isUuidText(episodes[2].id));
    // An episode without an id gets a random uuid, and a duration of 60.5 seconds is truncated to
    // 60.
    EXPECT_EQ(episodes[2].durationSeconds, 60);
    EXPECT_EQ(episodes[2].image, "m.jpg");
}

TEST(SeriesDetailDecoding, SortsSeasonsAndTreatsUnparsableKeysAsZero) {
    const auto detail = valueOf(decodeSeriesDetail(
        R"({"episodes":{"2":[{"id":"b"}],"1":[{"id":"a"}],"x":[{"id":"z"}]}})"_json));
    QList<qint64> seasons;
    for (const auto& group : detail.episodesBySeason)
        seasons.append(group.season);
    EXPECT_EQ(seasons, (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(detail.episodesBySeason[1].episodes[0].id, "a");
}

TEST(SeriesDetailDecoding, OtherShapesGiveNoSeasonsWithoutFailing) {
    // Each of these shapes decodes successfully but yields no seasons, including a season whose
    // list contains the number 7.
    for (const char* body : {
             R"({"episodes":[]})",
             R"({})",
             R"({"episodes":null})",
             R"({"episodes":[[{"id":"1"}]]})",
             R"({"episodes":{"1":[{"id":"1"},7]}})",
             R"({"episodes":{"1":{"id":"1"}}})",
         }) {
        const auto detail = decodeSeriesDetail(body);
        ASSERT_TRUE(detail) << body;
        EXPECT_TRUE(detail->episodesBySeason.isEmpty()) << body;
    }
}

TEST(DocumentDecoding, FailuresCarryTheReaderDescription) {
    struct Case {
        const char* label;
        Decoded<QList<Category>> result;
    };
    const Case cases[] = {
        {"empty body", decodeCategories("")},
        {"object instead of array", decodeCategories(R"({"user_info":{"auth":0}})")},
        {"element that is not an object", decodeCategories(R"([{"category_id":"1"},3])")},
        {"malformed", decodeCategories(R"([{"category_id":)")},
        {"trailing garbage", decodeCategories("[] []")},
        {"html page", decodeCategories("<html><body>404</body></html>")},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.result) << c.label;
        EXPECT_FALSE(c.result.error().isEmpty()) << c.label;
    }
    // An object where an array is expected gives this exact error text from the reader.
    EXPECT_EQ(decodeCategories(R"({"a":1})").error(),
              "The JSON element does not have the requested type.");

    // A login answer needs a user_info object.
    EXPECT_FALSE(decodeLoginAnswer(R"({"server_info":{}})"));
    EXPECT_FALSE(decodeLoginAnswer(R"({"user_info":[]})"));
    EXPECT_FALSE(decodeLoginAnswer(R"([])"));
    EXPECT_FALSE(decodeSeriesDetail(R"([])"));
}

// Found by fuzzing: a misspelt null where a record's value is read escaped the reader as an
// exception and ended the process.
TEST(DocumentDecoding, AMisspeltNullFailsTheListInsteadOfEndingTheProcess) {
    for (const QByteArray& body :
         {R"([{"category_name":nul}])"_json,
          R"([{"category_id":7,"category_name":""},{"category_name":nulx}])"_json,
          R"([{"category_name":n}])"_json}) {
        const auto categories = decodeCategories(body);
        ASSERT_FALSE(categories) << body.toStdString();
        EXPECT_FALSE(categories.error().isEmpty());
    }
    EXPECT_FALSE(decodeLiveChannels(R"([{"num":1,"name":nul}])"_json));
    EXPECT_FALSE(decodeMovies(R"([{"stream_id":nul}])"_json));
    EXPECT_FALSE(decodeSeriesList(R"([{"cover":nul}])"_json));
}

TEST(DocumentDecoding, InvalidUtf8InsideAStringIsReplacedNotFatal) {
    // The lone byte \xE9 is invalid UTF-8. It becomes U+FFFD, and the next element decodes
    // normally.
    const QByteArray body =
        "[{\"stream_id\":1,\"name\":\"Caf\xE9 TV\"},{\"stream_id\":2,\"name\":\"ok\"}]";
    const auto channels = valueOf(decodeLiveChannels(body));
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels[0].name, QStringLiteral("Caf\uFFFD TV"));
    EXPECT_EQ(channels[1].name, "ok");
}

TEST(DocumentDecoding, SharedAndUnpaddedBodiesAreLeftIntact) {
    const QByteArray body = R"([{"stream_id":5,"name":"A"}])"_json;
    const QByteArray copy = body;
    // raw wraps body's bytes without copying them, and copy shares body's data. Decoding both and
    // then comparing copy with body shows the bytes were not changed in place.
    const auto raw = QByteArray::fromRawData(body.constData(), body.size());
    EXPECT_EQ(valueOf(decodeMovies(copy)).size(), 1);
    EXPECT_EQ(valueOf(decodeMovies(raw)).size(), 1);
    EXPECT_EQ(copy, body);
}

} // namespace
} // namespace kavo
