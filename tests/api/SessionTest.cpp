// Time-outs, the size limit and waiting for connectivity, against a real kavo-panel.

#include "PanelProcess.h"
#include "QtPrinters.h"
#include "api/Connectivity.h"
#include "api/XtreamAPI.h"

#include <QCoroTask>
#include <QTimer>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace std::chrono_literals;
using test::PanelProcess;

// Answers reaches from a flag, whatever the address. setOnline both changes the flag and emits
// onlineChanged.
class FakeConnectivity final : public Connectivity {
public:
    bool reaches(const QUrl&) const override { return online; }
    void setOnline(bool value) {
        online = value;
        Q_EMIT onlineChanged(value);
    }
    bool online = true;
};

class Session : public ::testing::Test {
protected:
    static void SetUpTestSuite() { panel = new PanelProcess(); }
    static void TearDownTestSuite() {
        delete panel;
        panel = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(panel->isRunning()); }

    // Each call makes its own session with the given settings and the fixture's connectivity, so
    // no settings carry over between clients.
    XtreamAPI client(const QUrl& base, PanelSessionSettings settings) {
        return XtreamAPI(
            AppConfig::fromServer({QUuid(), "S", base.toString(), "demo", "demo", false, false}),
            std::make_shared<PanelSession>(settings, &connectivity));
    }

    // A fresh instance for each test, so each test starts online unless it turns the flag off.
    FakeConnectivity connectivity;
    static PanelProcess* panel;
};

PanelProcess* Session::panel = nullptr;

TEST_F(Session, SilenceLongerThanTheIdleTimeoutEndsTheRequest) {
    PanelSessionSettings settings;
    // The panel stalls 5 s in its answer, so a 300 ms idle time-out ends the request as timedOut.
    // Below, a 200 ms stall under a 5 s idle time-out completes.
    settings.idleTimeout = 300ms;
    const auto list = QCoro::waitFor(
        client(panel->faultURL("stall=5000"), settings).fetch<Movie>(XtreamAction::movieStreams));
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error(), XtreamError::network(NetworkDetail::timedOut));

    settings.idleTimeout = 5s;
    EXPECT_TRUE(QCoro::waitFor(
        client(panel->faultURL("stall=200"), settings).fetch<Movie>(XtreamAction::movieStreams)));
}

TEST_F(Session, TheWholeTransferHasItsOwnLimit) {
    PanelSessionSettings settings;
    settings.resourceTimeout = 400ms;
    // The panel waits 5 s before answering, far beyond the 400 ms allowed for the whole transfer.
    const auto login = QCoro::waitFor(client(panel->faultURL("delay=5000"), settings).login());
    ASSERT_FALSE(login);
    EXPECT_EQ(login.error(), XtreamError::network(NetworkDetail::timedOut));
}

TEST_F(Session, AnswersLargerThanTheLimitFailAsNetworkErrors) {
    PanelSessionSettings settings;
    // Bodies of 400 000 bytes, sent with a length or chunked, both exceed 100 000 and fail as
    // tooLarge. With the limit raised to 1 000 000, the chunked one is read.
    settings.maximumBodySize = 100'000;
    for (const char* fault : {"body=huge:400000", "body=chunked-huge:400000"}) {
        const auto list =
            QCoro::waitFor(client(panel->faultURL(QString::fromLatin1(fault)), settings)
                               .fetch<Movie>(XtreamAction::movieStreams));
        ASSERT_FALSE(list) << fault;
        EXPECT_EQ(list.error(), XtreamError::network(NetworkDetail::tooLarge)) << fault;
    }
    settings.maximumBodySize = 1'000'000;
    const auto within = QCoro::waitFor(client(panel->faultURL("body=chunked-huge:400000"), settings)
                                           .fetch<Movie>(XtreamAction::movieStreams));
    EXPECT_TRUE(within) << within.error().description().toStdString();
}

TEST_F(Session, WaitsForTheNetworkToReturn) {
    // Setting the flag directly emits nothing. The singleShot turns it on, with the signal, 300 ms
    // later, and the waiting login must then succeed.
    connectivity.online = false;
    QTimer::singleShot(300ms, [this] { connectivity.setOnline(true); });
    const auto login = QCoro::waitFor(client(panel->url(), {}).login());
    EXPECT_TRUE(login) << login.error().description().toStdString();
}

TEST_F(Session, WithoutNetworkTheRequestEndsAtTheResourceTimeout) {
    // Offline for the whole test, so the 400 ms resource time-out is what ends the wait.
    connectivity.online = false;
    PanelSessionSettings settings;
    settings.resourceTimeout = 400ms;
    const auto login = QCoro::waitFor(client(panel->url(), settings).login());
    ASSERT_FALSE(login);
    EXPECT_EQ(login.error(), XtreamError::network(NetworkDetail::timedOut));
}

TEST_F(Session, CopiesShareOneSessionAndOutliveTheOriginal) {
    // The 200 ms delay keeps the login in flight while the original is destroyed; the shared
    // session must still let it finish.
    auto original = std::make_unique<XtreamAPI>(client(panel->faultURL("delay=200"), {}));
    const XtreamAPI copy = *original;
    EXPECT_EQ(copy.session(), original->session());
    auto pending = original->login();
    original.reset();
    EXPECT_TRUE(QCoro::waitFor(std::move(pending)));
}

} // namespace
} // namespace kavo
