/*
 * Tables of cases for four parsers: routes from request paths, values from query strings, byte
 * ranges from Range headers, and whole HTTP requests taken from a receive buffer. Each
 * parameterised suite passes one case to one call (parseRoute, Query::parse, parseByteRange or
 * RequestParser::take) and compares the result with an expected value. Small helpers build the
 * expected Route and ByteRange values and set only the fields a case cares about. The rest keep
 * their defaults, so equality also checks that the parser left those fields untouched. PrintTo
 * gives failures a readable ByteRange.
 */
#include "ByteRange.h"
#include "QueryString.h"
#include "RequestParser.h"
#include "Route.h"

#include <gtest/gtest.h>

using namespace kavo::panel;

namespace kavo::panel {
// Found by the test framework's printer through the argument's namespace.
void PrintTo(const ByteRange& range, std::ostream* out) {
    *out << "kind " << int(range.kind) << " [" << range.first << ", " << range.last << "]";
}
} // namespace kavo::panel

namespace {

// --- Paths ---------------------------------------------------------------------------------

struct RouteCase {
    const char* path;
    Route expected;
};

// Expected player-API route; the path is given already decoded, and fault is the spec parseRoute
// must pull out of a "/fault/<spec>/" prefix, left empty when there is none.
Route api(const char* path, std::optional<QString> fault = std::nullopt) {
    Route route;
    route.kind = Route::Kind::playerApi;
    route.path = QString::fromUtf8(path);
    route.faultSpec = std::move(fault);
    return route;
}

// Expected media route; username, password and file are the segments after the media kind, and
// file may keep further slashes, as "1001/segment_3.ts" shows.
Route media(const char* path, MediaKind kind, const char* user, const char* pass,
            const char* file) {
    Route route;
    route.kind = Route::Kind::media;
    route.path = QString::fromUtf8(path);
    route.mediaKind = kind;
    route.username = QString::fromUtf8(user);
    route.password = QString::fromUtf8(pass);
    route.file = QString::fromUtf8(file);
    return route;
}

// Expected image route; id is the number from "<id>.png" under "/images/<kind>/".
Route image(const char* path, const char* kind, qint64 id) {
    Route route;
    route.kind = Route::Kind::image;
    route.path = QString::fromUtf8(path);
    route.imageKind = QString::fromUtf8(kind);
    route.imageID = id;
    return route;
}

// Leaves kind at Route's default, which the cases expect for any path that is none of the
// recognised shapes, such as "/index.php" or "/".
Route page(const char* path) {
    Route route;
    route.path = QString::fromUtf8(path);
    return route;
}

class RouteParsing : public testing::TestWithParam<RouteCase> {};

// Streaming the path into the message names the failing case in the output.
TEST_P(RouteParsing, NamesThePartOfThePanel) {
    EXPECT_EQ(parseRoute(GetParam().path), GetParam().expected) << GetParam().path;
}

// The expected paths show the parser percent-decodes and collapses repeated slashes:
// "//double//player_api.php" becomes "/double/player_api.php", and "delay%3D5%2Cbody%3Dhtml" is
// kept as the spec "delay=5,body=html".
INSTANTIATE_TEST_SUITE_P(
    Paths, RouteParsing,
    testing::Values(
        RouteCase{"/player_api.php", api("/player_api.php")},
        RouteCase{"/some/path/player_api.php", api("/some/path/player_api.php")},
        RouteCase{"//double//player_api.php", api("/double/player_api.php")},
        RouteCase{"/fault/status=500/player_api.php",
                  api("/fault/status=500/player_api.php", QStringLiteral("status=500"))},
        RouteCase{
            "/fault/delay%3D5%2Cbody%3Dhtml/player_api.php",
            api("/fault/delay=5,body=html/player_api.php", QStringLiteral("delay=5,body=html"))},
        // Without a spec, "fault" is only a prefix.
        RouteCase{"/fault/player_api.php", api("/fault/player_api.php")},
        RouteCase{"/player_api.php/x", page("/player_api.php/x")},
        RouteCase{"/live/demo/demo/1001.m3u8",
                  media("/live/demo/demo/1001.m3u8", MediaKind::live, "demo", "demo", "1001.m3u8")},
        RouteCase{
            "/live/u/p/1001/segment_3.ts",
            media("/live/u/p/1001/segment_3.ts", MediaKind::live, "u", "p", "1001/segment_3.ts")},
        RouteCase{
            "/movie/demo/p%2Bw%2Fd/100001.mkv",
            media("/movie/demo/p+w/d/100001.mkv", MediaKind::movie, "demo", "p+w/d", "100001.mkv")},
        RouteCase{
            "/base/series/a/b/1000001.mp4",
            media("/base/series/a/b/1000001.mp4", MediaKind::series, "a", "b", "1000001.mp4")},
        RouteCase{"/fault/delay=300/movie/demo/demo/100001.mp4",
                  [] {
                      // media() takes no fault argument, so the route is built first and the spec
                      // is set afterwards inside an immediately called lambda.
                      Route route = media("/fault/delay=300/movie/demo/demo/100001.mp4",
                                          MediaKind::movie, "demo", "demo", "100001.mp4");
                      route.faultSpec = QStringLiteral("delay=300");
                      return route;
                  }()},
        RouteCase{"/live/demo/demo", page("/live/demo/demo")},
        RouteCase{"/images/movie/100001.png", image("/images/movie/100001.png", "movie", 100001)},
        RouteCase{"/images/live/7.png", image("/images/live/7.png", "live", 7)},
        RouteCase{"/images/live/x7.png", page("/images/live/x7.png")},
        RouteCase{"/images/live/7.jpg", page("/images/live/7.jpg")},
        RouteCase{"/index.php", page("/index.php")}, RouteCase{"/", page("/")}));

// --- Query strings -------------------------------------------------------------------------

struct QueryCase {
    const char* query;
    const char* name;
    // nullopt means the name must be absent; an empty string means present with an empty value, as
    // in "flag&x=1".
    std::optional<const char*> value;
};

class QueryParsing : public testing::TestWithParam<QueryCase> {};

// Each case looks up one name in the parsed query and checks its value, or checks that it is
// absent.
TEST_P(QueryParsing, DecodesLikePhp) {
    const auto value = Query::parse(GetParam().query).value(QString::fromUtf8(GetParam().name));
    if (!GetParam().value) {
        // The message is only evaluated when the expectation fails, which is when value holds
        // something, so the dereference never touches an empty optional.
        EXPECT_FALSE(value) << value->toStdString();
        return;
    }
    // ASSERT ends the test before an empty optional could be dereferenced below.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->toStdString(), *GetParam().value);
}

// The cases expect form decoding: '+' becomes a space while "%2B" becomes '+', escapes also apply
// to names, malformed escapes such as "%zz" and a trailing "%2" stay literal, the last of a
// repeated name wins, and empty pieces between '&' are skipped.
INSTANTIATE_TEST_SUITE_P(
    Values, QueryParsing,
    testing::Values(QueryCase{"username=demo&password=demo", "password", "demo"},
                    QueryCase{"password=a%2Bb", "password", "a+b"},
                    QueryCase{"password=a+b", "password", "a b"},
                    QueryCase{"password=p%26ss%3D1", "password", "p&ss=1"},
                    QueryCase{"name=%D8%A7%D9%84%D9%81%D8%AC%D8%B1", "name", "الفجر"},
                    QueryCase{"bad=100%zz%2", "bad", "100%zz%2"},
                    QueryCase{"action=a&action=b", "action", "b"},
                    QueryCase{"flag&x=1", "flag", ""}, QueryCase{"empty=", "empty", ""},
                    QueryCase{"&&a=1&&", "a", "1"}, QueryCase{"a%20b=1", "a b", "1"},
                    QueryCase{"username=demo", "password", std::nullopt},
                    QueryCase{"", "action", std::nullopt}));

// --- Ranges --------------------------------------------------------------------------------

struct RangeCase {
    const char* header;
    // Size of the resource in bytes that the header is resolved against.
    qint64 size;
    ByteRange expected;
};

class RangeParsing : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeParsing, PicksTheBytes) {
    EXPECT_EQ(parseByteRange(GetParam().header, GetParam().size), GetParam().expected)
        << GetParam().header;
}

// The default ByteRange, which the cases expect whenever the header is ignored: a reversed range,
// several ranges, a unit other than bytes, or a spec that cannot be parsed.
constexpr ByteRange whole{};
// Expected when the start is at or past the end, for a zero suffix, and for any range of an empty
// resource.
constexpr ByteRange unsatisfiable{ByteRange::Kind::unsatisfiable};
// Both bounds are inclusive: "bytes=-100" on 1000 bytes is part(900, 999), the last 100 bytes.
constexpr ByteRange part(qint64 first, qint64 last) {
    return {ByteRange::Kind::part, first, last};
}

// An end past the resource is clipped ("bytes=900-5000" gives 900..999), a suffix longer than the
// resource gives all of it as a part, and surrounding spaces are ignored.
INSTANTIATE_TEST_SUITE_P(
    Headers, RangeParsing,
    testing::Values(
        RangeCase{"bytes=0-99", 1000, part(0, 99)}, RangeCase{"bytes=500-", 1000, part(500, 999)},
        RangeCase{"bytes=900-5000", 1000, part(900, 999)},
        RangeCase{"bytes=-100", 1000, part(900, 999)}, RangeCase{"bytes=-5000", 1000, part(0, 999)},
        RangeCase{" bytes=10-10 ", 1000, part(10, 10)},
        RangeCase{"bytes=1000-", 1000, unsatisfiable}, RangeCase{"bytes=-0", 1000, unsatisfiable},
        RangeCase{"bytes=0-", 0, unsatisfiable}, RangeCase{"bytes=5-4", 1000, whole},
        RangeCase{"bytes=0-1,5-6", 1000, whole}, RangeCase{"items=0-1", 1000, whole},
        RangeCase{"bytes=a-b", 1000, whole}, RangeCase{"bytes=", 1000, whole}));

// --- Requests ------------------------------------------------------------------------------

using State = RequestParser::Result::State;

// method, path and body are only compared when state is request; rest is always compared with what
// is left in the buffer.
struct RequestCase {
    const char* input;
    State state;
    const char* method;
    const char* path;
    const char* body;
    // What must remain in the buffer afterwards.
    const char* rest;
};

class RequestParsing : public testing::TestWithParam<RequestCase> {};

// take is expected to remove exactly one request from the front of the buffer and to leave the
// buffer untouched when it returns needMore.
TEST_P(RequestParsing, TakesOneRequest) {
    const auto& expected = GetParam();
    QByteArray buffer(expected.input);
    const auto result = RequestParser::take(buffer);
    ASSERT_EQ(result.state, expected.state);
    if (expected.state == State::request) {
        EXPECT_EQ(result.request.method, expected.method);
        EXPECT_EQ(result.request.path, expected.path);
        EXPECT_EQ(result.request.body, expected.body);
    }
    EXPECT_EQ(buffer, expected.rest);
}

// The cases show the query string is stripped from the path, a blank line before a request line is
// skipped, the Content-Length name matches in any case, a short body waits for more, and bytes
// after one request stay for the next call.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RequestParsing,
    testing::Values(RequestCase{"GET /player_api.php?a=1 HTTP/1.1\r\nHost: x\r\n\r\n",
                                State::request, "GET", "/player_api.php", "", ""},
                    RequestCase{"GET /a HTTP/1.1\r\nHost: x\r\n", State::needMore, "", "", "",
                                "GET /a HTTP/1.1\r\nHost: x\r\n"},
                    RequestCase{"\r\nHEAD /b HTTP/1.0\r\n\r\nGET /c HTTP/1.1\r\n\r\n",
                                State::request, "HEAD", "/b", "", "GET /c HTTP/1.1\r\n\r\n"},
                    RequestCase{"POST /p HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", State::needMore,
                                "", "", "", "POST /p HTTP/1.1\r\nContent-Length: 5\r\n\r\nab"},
                    RequestCase{"POST /p HTTP/1.1\r\ncontent-length: 3\r\n\r\nabcGET",
                                State::request, "POST", "/p", "abc", "GET"}));

struct BadRequestCase {
    const char* input;
    // The HTTP status the parser must report for the refused input.
    int status;
};

class BadRequests : public testing::TestWithParam<BadRequestCase> {};

TEST_P(BadRequests, AreRefusedWithTheRightStatus) {
    QByteArray buffer(GetParam().input);
    const auto result = RequestParser::take(buffer);
    ASSERT_EQ(result.state, State::error);
    EXPECT_EQ(result.errorStatus, GetParam().status);
}

// Expected statuses: 505 for HTTP/2.0, 400 for a missing version, a bad method character, a header
// without a colon or a negative length, 413 for a body that is too large, and 501 for chunked
// transfer encoding.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadRequests,
    testing::Values(BadRequestCase{"GET /a HTTP/2.0\r\n\r\n", 505},
                    BadRequestCase{"GET /a\r\n\r\n", 400},
                    BadRequestCase{"G@T /a HTTP/1.1\r\n\r\n", 400},
                    BadRequestCase{"GET /a HTTP/1.1\r\nNo colon here\r\n\r\n", 400},
                    BadRequestCase{"POST /p HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
                    BadRequestCase{"POST /p HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
                    BadRequestCase{"POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501}));

TEST(RequestParsingLimits, RefusesEndlessHeaders) {
    // The request line plus maxHeaderBytes of header value passes the limit with no blank line
    // ever arriving, so the parser must give up with 431 instead of asking for more.
    QByteArray buffer = "GET / HTTP/1.1\r\nX: " + QByteArray(RequestParser::maxHeaderBytes, 'a');
    const auto result = RequestParser::take(buffer);
    EXPECT_EQ(result.state, State::error);
    EXPECT_EQ(result.errorStatus, 431);
}

} // namespace
