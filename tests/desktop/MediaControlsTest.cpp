// The desktop's media controls over a private session bus, as a desktop's media widget sees
// them: the real player screen playing the test panel's film and live channels, driven and read
// from a bus connection of the test's own.
#include "desktop/MediaControls.h"

#include "PlayerHarness.h"
#include "desktop/MprisValues.h"
#include "persistence/LocalStore.h"
#include "state/BrowseFilter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kavo::test {
namespace {

using desktop::MediaControls;

const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A media widget: its own bus connection, calls that wait without blocking the application
// (which answers on the same thread), and the PropertiesChanged it received.
class MediaWidget : public QObject {
    Q_OBJECT

public:
    explicit MediaWidget(QString service)
        : m_service(std::move(service))
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "media-widget")) {
        m_bus.connect(m_service, MediaControls::objectPath, propertiesInterface,
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        m_bus.connect(m_service, MediaControls::objectPath, playerInterface,
                      QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong)));
    }
    ~MediaWidget() override { QDBusConnection::disconnectFromBus("media-widget"); }

    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_service, MediaControls::objectPath, interface, method);
        message.setArguments(arguments);
        QDBusPendingCallWatcher watcher(m_bus.asyncCall(message));
        if (!watcher.isFinished()) {
            QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
            finished.wait(patience);
        }
        return watcher.reply();
    }
    bool command(const QString& method, const QVariantList& arguments = {}) {
        return call(playerInterface, method, arguments).type() == QDBusMessage::ReplyMessage;
    }
    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply =
            call(propertiesInterface, QStringLiteral("Get"), {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }
    QVariant player(const QString& name) { return property(playerInterface, name); }
    bool setPlayer(const QString& name, const QVariant& value) {
        return call(propertiesInterface, QStringLiteral("Set"),
                    {playerInterface, name, QVariant::fromValue(QDBusVariant(value))})
                   .type() == QDBusMessage::ReplyMessage;
    }
    QVariantMap metadata() {
        QVariantMap map;
        player(QStringLiteral("Metadata")).value<QDBusArgument>() >> map;
        return map;
    }

    // The values of `name` announced so far, oldest first.
    QVariantList announced(const QString& name) const {
        QVariantList values;
        for (const QVariantMap& change : m_changes) {
            if (change.contains(name))
                values.append(change.value(name));
        }
        return values;
    }
    QList<qlonglong> seeks;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList&) {
        if (interface == playerInterface)
            m_changes.append(changed);
    }
    void seeked(qlonglong position) { seeks.append(position); }

private:
    QString m_service;
    QDBusConnection m_bus;
    QList<QVariantMap> m_changes;
};

class MediaControlsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(controls.isPublished()); }
    void TearDown() override {
        EXPECT_TRUE(harness.qmlWarnings().isEmpty())
            << harness.qmlWarnings().join('\n').toStdString();
    }

    // A key pressed on the player screen once it holds the keyboard focus.
    void press(Qt::Key key) {
        ASSERT_TRUE(waitUntil([&] { return harness.window->activeFocusItem() != nullptr; }));
        QTest::keyClick(harness.window, key);
    }

    qint64 position() { return widget.player(QStringLiteral("Position")).toLongLong(); }
    QString status() { return widget.player(QStringLiteral("PlaybackStatus")).toString(); }

    PlayerHarness harness;
    MediaControls controls{harness.presenter};
    MediaWidget widget{QString::fromLatin1(MediaControls::serviceName)};
};

TEST_F(MediaControlsTest, TheApplicationIsKnownAndStoppedWithoutAPlayer) {
    EXPECT_EQ(controls.busName(), MediaControls::serviceName);
    EXPECT_EQ(widget.property(rootInterface, "Identity").toString(), "Kavo");
    EXPECT_EQ(widget.property(rootInterface, "DesktopEntry").toString(), "app.kavo.client");
    EXPECT_TRUE(widget.property(rootInterface, "CanQuit").toBool());
    EXPECT_TRUE(widget.property(rootInterface, "CanRaise").toBool());
    EXPECT_EQ(status(), "Stopped");
    EXPECT_FALSE(widget.player("CanPlay").toBool());
    EXPECT_FALSE(widget.player("CanSeek").toBool());
    EXPECT_TRUE(widget.player("CanControl").toBool());
    EXPECT_TRUE(widget.metadata().isEmpty());
    // Without a player the commands change nothing.
    EXPECT_TRUE(widget.command("Play"));
    EXPECT_FALSE(harness.presenter.isPresenting());

    QSignalSpy raised(&controls, &MediaControls::raiseRequested);
    QSignalSpy quit(&controls, &MediaControls::quitRequested);
    EXPECT_EQ(widget.call(rootInterface, "Raise").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(widget.call(rootInterface, "Quit").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(MediaControlsTest, AFilmIsPlayedPausedAndSoughtAndStopSavesWhereItGotTo) {
    ASSERT_TRUE(harness.presentFilm(100001, QStringLiteral("فيلم الاختبار")));
    ASSERT_TRUE(harness.waitForPlaying());
    ASSERT_TRUE(waitUntil([&] { return widget.announced("PlaybackStatus").contains("Playing"); }));
    EXPECT_EQ(status(), "Playing");
    ASSERT_TRUE(waitUntil([&] { return widget.player("CanSeek").toBool(); }));
    EXPECT_TRUE(widget.player("CanPlay").toBool());
    EXPECT_TRUE(widget.player("CanPause").toBool());
    EXPECT_FALSE(widget.player("CanGoNext").toBool());
    EXPECT_FALSE(widget.player("CanGoPrevious").toBool());

    const QVariantMap metadata = widget.metadata();
    EXPECT_EQ(metadata.value("xesam:title").toString(), "فيلم الاختبار");
    EXPECT_NEAR(metadata.value("mpris:length").toLongLong(), 20'000'000, 500'000);
    EXPECT_EQ(metadata.value("mpris:artUrl").toString(),
              harness.address("/posters/100001.png").toString());
    const QDBusObjectPath track = metadata.value("mpris:trackid").value<QDBusObjectPath>();
    EXPECT_EQ(track, desktop::trackID(*harness.presenter.item()));

    ASSERT_TRUE(widget.command("Pause"));
    ASSERT_TRUE(waitUntil([&] { return status() == "Paused"; }));
    EXPECT_TRUE(widget.announced("PlaybackStatus").contains("Paused"));
    ASSERT_TRUE(widget.command("Play"));
    ASSERT_TRUE(waitUntil([&] { return status() == "Playing"; }));
    ASSERT_TRUE(widget.command("PlayPause"));
    ASSERT_TRUE(waitUntil([&] { return status() == "Paused"; }));
    ASSERT_TRUE(widget.command("PlayPause"));
    ASSERT_TRUE(waitUntil([&] { return status() == "Playing"; }));

    ASSERT_TRUE(widget.command("SetPosition", {QVariant::fromValue(track), qlonglong(12'000'000)}));
    ASSERT_TRUE(waitUntil([&] { return widget.seeks == QList<qlonglong>{12'000'000}; }));
    ASSERT_TRUE(waitUntil([&] { return position() >= 11'500'000; }));
    ASSERT_TRUE(widget.command("Seek", {qlonglong(-6'000'000)}));
    ASSERT_TRUE(waitUntil([&] { return position() < 10'000'000; }));
    ASSERT_TRUE(waitUntil([&] { return widget.seeks.size() == 2; }));
    // Another track's position, or one past the end, is not sought.
    EXPECT_TRUE(widget.command(
        "SetPosition", {QVariant::fromValue(QDBusObjectPath("/other")), qlonglong(1'000'000)}));
    EXPECT_TRUE(widget.command("SetPosition", {QVariant::fromValue(track), qlonglong(90'000'000)}));
    EXPECT_EQ(widget.seeks.size(), 2);

    ASSERT_TRUE(widget.setPlayer("Rate", 1.5));
    EXPECT_FLOAT_EQ(harness.presenter.controller()->rate(), 1.5f);
    EXPECT_DOUBLE_EQ(widget.player("Rate").toDouble(), 1.5);
    ASSERT_TRUE(widget.setPlayer("Volume", 0.4));
    EXPECT_EQ(harness.presenter.sound()->volume(), 40);
    EXPECT_DOUBLE_EQ(widget.player("Volume").toDouble(), 0.4);
    EXPECT_TRUE(widget.announced("Volume").contains(0.4));

    ASSERT_TRUE(widget.command("Pause"));
    ASSERT_TRUE(waitUntil([&] { return status() == "Paused"; }));
    const double reached = harness.presenter.controller()->position();
    ASSERT_GT(reached, 0.05);
    ASSERT_LT(reached, 0.9);
    ASSERT_TRUE(widget.command("Stop"));
    EXPECT_FALSE(harness.presenter.isPresenting());
    ASSERT_TRUE(waitUntil(
        [&] { return LocalStore::shared().resumeFraction(ContentKind::movie, 100001) > 0; }));
    EXPECT_NEAR(LocalStore::shared().resumeFraction(ContentKind::movie, 100001), reached, 0.02);
    EXPECT_EQ(status(), "Stopped");
    EXPECT_TRUE(widget.announced("PlaybackStatus").endsWith(QVariant("Stopped")));
}

TEST_F(MediaControlsTest, ALiveChannelCannotSeekAndZapsThroughTheLiveTabsListCountingPlays) {
    ui::BrowseFilter filter;
    QSignalSpy shown(&filter, &ui::BrowseFilter::updated);
    // Kind and order first: a run started before them can end at once (a finished run is
    // taken without waiting) with rows that are not the live tab's.
    filter.setKind(ContentKind::live);
    filter.setSort(SortOption::name);
    filter.setLibrary(harness.library.get());
    ASSERT_TRUE(shown.count() > 0 || shown.wait(patience));
    ASSERT_GE(filter.count(), 3);
    const auto channelAt = [&](int row) {
        return filter.items()->get(row).value("id").toLongLong();
    };
    const auto plays = [](qint64 id) {
        return LocalStore::shared().watchCounts().value(contentKey(ContentKind::live, id));
    };
    const qint64 first = channelAt(0);
    const qint64 second = channelAt(1);
    const qint64 last = channelAt(filter.count() - 1);
    const qint64 firstPlays = plays(first);
    const qint64 secondPlays = plays(second);
    const qint64 lastPlays = plays(last);

    ASSERT_TRUE(harness.presenter.presentChannel(filter.items(), 0));
    ASSERT_TRUE(harness.waitForPlaying());
    EXPECT_EQ(plays(first), firstPlays + 1);
    ASSERT_TRUE(waitUntil([&] { return status() == "Playing"; }));
    EXPECT_FALSE(widget.player("CanSeek").toBool());
    EXPECT_DOUBLE_EQ(widget.player("MaximumRate").toDouble(), 1.0);
    EXPECT_TRUE(widget.player("CanGoNext").toBool());
    EXPECT_TRUE(widget.player("CanGoPrevious").toBool());
    EXPECT_FALSE(widget.metadata().contains("mpris:length"));
    EXPECT_EQ(widget.player("Position").toLongLong(), 0);
    // Seeking a live channel does nothing.
    ASSERT_TRUE(widget.command("Seek", {qlonglong(5'000'000)}));
    EXPECT_TRUE(widget.seeks.isEmpty());

    ASSERT_TRUE(widget.command("Next"));
    EXPECT_EQ(harness.presenter.item()->contentID, second) << "Next";
    ASSERT_TRUE(waitUntil([&] { return plays(second) == secondPlays + 1; }));
    ASSERT_TRUE(waitUntil([&] {
        return widget.metadata().value("xesam:title").toString() ==
               filter.items()->get(1).value("name").toString();
    }));

    ASSERT_TRUE(widget.command("Previous"));
    EXPECT_EQ(harness.presenter.item()->contentID, first) << "Previous";
    ASSERT_TRUE(waitUntil([&] { return plays(first) == firstPlays + 2; }));

    // The player's own keys: Page Up before the first channel goes round to the last,
    // Backspace back to the one watched before.
    ASSERT_TRUE(harness.waitForPlaying());
    press(Qt::Key_PageUp);
    EXPECT_EQ(harness.presenter.item()->contentID, last) << "Page Up";
    ASSERT_TRUE(waitUntil([&] { return plays(last) == lastPlays + 1; }));
    press(Qt::Key_Backspace);
    EXPECT_EQ(harness.presenter.item()->contentID, first) << "Backspace";
    ASSERT_TRUE(waitUntil([&] { return plays(first) == firstPlays + 3; }));
    press(Qt::Key_PageDown);
    EXPECT_EQ(harness.presenter.item()->contentID, second) << "Page Down";

    // Stopping a live channel saves no position.
    ASSERT_TRUE(widget.command("Stop"));
    EXPECT_FALSE(harness.presenter.isPresenting());
    EXPECT_EQ(LocalStore::shared().resumeFraction(ContentKind::live, second), 0.0);
}

} // namespace
} // namespace kavo::test

#include "MediaControlsTest.moc"
