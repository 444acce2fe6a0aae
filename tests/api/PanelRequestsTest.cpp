// The panel client against a real kavo-panel over loopback HTTP.

#include "PanelProcess.h"
#include "QtPrinters.h"
#include "api/XtreamAPI.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::PanelProcess;

class PanelRequests : public ::testing::Test {
protected:
    // One panel serves the whole suite, with 30 live channels, 40 movies and 12 series; the sizes
    // checked below come from these arguments.
    static void SetUpTestSuite() {
        panel = new PanelProcess({"--live", "30", "--movies", "40", "--series", "12"});
    }
    static void TearDownTestSuite() {
        delete panel;
        panel = nullptr;
    }
    // Stops each test at once when the shared panel did not start, rather than failing it on
    // connection errors.
    void SetUp() override { ASSERT_TRUE(panel->isRunning()); }

    // Every test builds its clients through this, with the demo account unless it is checking
    // wrong credentials.
    static XtreamAPI client(const QUrl& base, const QString& user = "demo",
                            const QString& pass = "demo") {
        return XtreamAPI(
            AppConfig::fromServer({QUuid(), "S", base.toString(), user, pass, false, false}));
    }
    static XtreamAPI client() { return client(panel->url()); }

    static PanelProcess* panel;
};

PanelProcess* PanelRequests::panel = nullptr;

TEST_F(PanelRequests, LogsInAndFetchesTheWholeCatalogue) {
    const XtreamAPI api = client();
    // waitFor runs the event loop until the task ends, so each awaited request is complete before
    // the next line.
    const auto account = QCoro::waitFor(api.login());
    ASSERT_TRUE(account) << account.error().description().toStdString();
    EXPECT_EQ(account->username, "demo");
    EXPECT_EQ(account->status, "Active");

    // Several requests of one client run at the same time.
    auto liveCategories = api.fetch<Category>(XtreamAction::liveCategories);
    auto movieCategories = api.fetch<Category>(XtreamAction::movieCategories);
    auto seriesCategories = api.fetch<Category>(XtreamAction::seriesCategories);
    // All three tasks were started before this loop; each is moved into waitFor once and not used
    // again.
    for (auto* task : {&liveCategories, &movieCategories, &seriesCategories}) {
        const auto categories = QCoro::waitFor(std::move(*task));
        ASSERT_TRUE(categories);
        EXPECT_FALSE(categories->isEmpty());
    }

    const auto live = QCoro::waitFor(api.fetch<LiveChannel>(XtreamAction::liveStreams));
    const auto movies = QCoro::waitFor(api.fetch<Movie>(XtreamAction::movieStreams));
    const auto series = QCoro::waitFor(api.fetch<Series>(XtreamAction::series));
    ASSERT_TRUE(live && movies && series);
    EXPECT_EQ(live->size(), 30);
    EXPECT_EQ(movies->size(), 40);
    EXPECT_EQ(series->size(), 12);
    // The client fills searchKey for every movie as its name in lower case; this checks all 40.
    for (const Movie& movie : *movies)
        EXPECT_EQ(movie.searchKey, movie.name.toLower());

    const auto detail = QCoro::waitFor(api.seriesInfo(series->front().id));
    ASSERT_TRUE(detail);
    ASSERT_FALSE(detail->episodesBySeason.isEmpty());
    // Seasons must arrive in strictly ascending order, so a repeated season number fails too.
    for (qsizetype i = 1; i < detail->episodesBySeason.size(); ++i)
        EXPECT_LT(detail->episodesBySeason[i - 1].season, detail->episodesBySeason[i].season);
    EXPECT_FALSE(detail->episodesBySeason.front().episodes.isEmpty());
}

// Login must still succeed when the base address carries a path of its own ending in a slash.
TEST_F(PanelRequests, BaseAddressWithAPathKeepsIt) {
    QUrl base = panel->url();
    base.setPath("/some/path/");
    const auto account = QCoro::waitFor(client(base).login());
    EXPECT_TRUE(account) << account.error().description().toStdString();
}

// Each mode makes the fault panel answer wrong credentials the way one kind of panel does. Login
// and a list request are both checked against the error each should give.
TEST_F(PanelRequests, WrongCredentialsAsRealPanelsAnswerThem) {
    struct Case {
        QString mode;
        XtreamError login;
        std::optional<XtreamError> list; // nothing: any decoding error
    };
    // With "auth0", login gives authFailed and the list gives some decoding error. In the status
    // modes, 884 included, both give badResponse with that code.
    const Case cases[] = {
        {"auth0", XtreamError::authFailed(), std::nullopt},
        {"html404", XtreamError::badResponse(404), XtreamError::badResponse(404)},
        {"401", XtreamError::badResponse(401), XtreamError::badResponse(401)},
        {"403", XtreamError::badResponse(403), XtreamError::badResponse(403)},
        {"884", XtreamError::badResponse(884), XtreamError::badResponse(884)},
    };
    for (const Case& c : cases) {
        const XtreamAPI api = client(panel->faultURL("badcreds=" + c.mode), "demo", "wrong");
        const auto login = QCoro::waitFor(api.login());
        ASSERT_FALSE(login) << c.mode.toStdString();
        EXPECT_EQ(login.error(), c.login) << c.mode.toStdString();
        const auto list = QCoro::waitFor(api.fetch<Category>(XtreamAction::liveCategories));
        ASSERT_FALSE(list) << c.mode.toStdString();
        if (c.list)
            EXPECT_EQ(list.error(), *c.list) << c.mode.toStdString();
        else
            EXPECT_EQ(list.error().kind(), XtreamError::Kind::decoding) << c.mode.toStdString();
    }
    // The normal panel, asked with a wrong password, also makes login report authFailed.
    EXPECT_EQ(QCoro::waitFor(client(panel->url(), "demo", "wrong").login()).error(),
              XtreamError::authFailed());
}

TEST_F(PanelRequests, BrokenAnswersBecomeTheirErrors) {
    struct Case {
        QString fault;
        XtreamError::Kind kind;
        int status;
    };
    // Every HTTP status here, the redirect included, becomes badResponse with its code. Bodies
    // that are not a JSON list, including empty or cut-short ones, become decoding errors whose
    // statusCode is 0.
    const Case cases[] = {
        {"status=404", XtreamError::Kind::badResponse, 404},
        {"status=500", XtreamError::Kind::badResponse, 500},
        {"status=302", XtreamError::Kind::badResponse, 302},
        {"body=empty", XtreamError::Kind::decoding, 0},
        {"body=malformed", XtreamError::Kind::decoding, 0},
        {"body=truncated", XtreamError::Kind::decoding, 0},
        {"body=object", XtreamError::Kind::decoding, 0},
        {"body=html", XtreamError::Kind::decoding, 0},
    };
    for (const Case& c : cases) {
        const auto list = QCoro::waitFor(
            client(panel->faultURL(c.fault)).fetch<Category>(XtreamAction::movieCategories));
        ASSERT_FALSE(list) << c.fault.toStdString();
        EXPECT_EQ(list.error().kind(), c.kind) << c.fault.toStdString();
        EXPECT_EQ(list.error().statusCode(), c.status) << c.fault.toStdString();
    }
    // Login's description for a 404 must be the exact text that badResponse(404) gives.
    const auto notFound = QCoro::waitFor(client(panel->faultURL("status=404")).login());
    EXPECT_EQ(notFound.error().description(),
              QStringLiteral("استجابة غير متوقعة من السيرفر (404)."));
}

TEST_F(PanelRequests, FaultsLimitedToOneActionLeaveTheOthersAlone) {
    // "only=" confines the 500 to requests whose action is get_vod_streams, so login and the live
    // list succeed.
    const XtreamAPI api = client(panel->faultURL("only=get_vod_streams,status=500"));
    EXPECT_TRUE(QCoro::waitFor(api.login()));
    EXPECT_TRUE(QCoro::waitFor(api.fetch<LiveChannel>(XtreamAction::liveStreams)));
    EXPECT_EQ(QCoro::waitFor(api.fetch<Movie>(XtreamAction::movieStreams)).error(),
              XtreamError::badResponse(500));
}

// The fault panel sends the same movie list with at least one invalid UTF-8 byte. Decoding must
// keep every movie and put U+FFFD where the bad byte was, rather than dropping the list.
TEST_F(PanelRequests, OneInvalidByteDoesNotLoseTheList) {
    const auto clean = QCoro::waitFor(client().fetch<Movie>(XtreamAction::movieStreams));
    const auto dirty = QCoro::waitFor(
        client(panel->faultURL("body=badutf8")).fetch<Movie>(XtreamAction::movieStreams));
    ASSERT_TRUE(clean && dirty);
    ASSERT_EQ(dirty->size(), clean->size());
    qsizetype replaced = 0;
    for (const Movie& movie : *dirty)
        replaced += movie.name.count(QChar(0xFFFD));
    EXPECT_GE(replaced, 1);
}

TEST_F(PanelRequests, InactiveAccountLogsInButListsFailToDecode) {
    // A second panel, made just for this test, reports the account as Expired.
    PanelProcess expired({"--account-status", "Expired"});
    ASSERT_TRUE(expired.isRunning());
    const XtreamAPI api = client(expired.url());
    const auto account = QCoro::waitFor(api.login());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->status, "Expired");
    // Login still returns the account, but the series list from this panel fails to decode.
    EXPECT_EQ(QCoro::waitFor(api.fetch<Series>(XtreamAction::series)).error().kind(),
              XtreamError::Kind::decoding);
}

TEST_F(PanelRequests, RefusedConnectionFailsAtOnceAsANetworkError) {
    QUrl closed = panel->url();
    // Port 1 on loopback is taken to have no listener, so the connection is refused and the
    // description carries the network prefix.
    closed.setPort(1);
    const auto login = QCoro::waitFor(client(closed).login());
    ASSERT_FALSE(login);
    EXPECT_EQ(login.error().kind(), XtreamError::Kind::network);
    EXPECT_TRUE(login.error().description().startsWith(QStringLiteral("تعذّر الاتصال بالسيرفر: ")));
}

} // namespace
} // namespace kavo
