#pragma once

#include "GuideProgrammes.h"
#include "PanelProcess.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "epg/ChannelSchedule.h"
#include "epg/ProgrammeGuide.h"
#include "persistence/DatabaseRecords.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <gtest/gtest.h>

namespace kavo::test {

inline const QUuid serverID =
    QUuid::fromString(QStringLiteral("{5e7a1c0d-0000-4000-8000-0000000000aa}"));
// The panel's default catalogue seed, which its guide is made from.
constexpr quint64 seed = 1;
// Generous: a sanitizer build on a busy machine is slow, and nothing here waits on a timer.
constexpr int patience = 30'000;

// A panel sharing its generated media with the other tests of this build.
inline QStringList panelArguments(const QStringList& extra) {
    return QStringList{QStringLiteral("--media-dir"), QStringLiteral(KAVO_TEST_MEDIA_DIR)} + extra;
}

// The base address of a server whose guide answers the panel shapes as `spec` says.
inline QUrl withGuideSpec(const QUrl& base, const QString& spec) {
    QUrl url = base;
    url.setPath(QStringLiteral("/guide/") + spec);
    return url;
}

inline int statusOf(const QUrl& url) {
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    QCoro::waitFor(qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(patience)));
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// What the panel's generator has on a guide channel at `at`.
inline panel::GuideProgramme expectedAt(const QString& channel, qint64 at) {
    return panel::programmesFrom(seed, channel.toStdString(), at, 1).front();
}

inline bool waitUntilLoaded(const ChannelSchedule& schedule) {
    return QTest::qWaitFor([&] { return !schedule.isLoading(); }, patience);
}

class GuideAgainstPanel : public ::testing::Test {
protected:
    void SetUp() override {
        database.pool().write([](db::Connection& db) {
            db::save(db, db::DBServer{serverID.toString(QUuid::WithoutBraces).toUpper(), "panel",
                                      "h", "demo", "demo", false, false, 0,
                                      QDateTime::currentDateTimeUtc()});
        });
    }

    // A guide of the server whose requests go to `base`, its stored guide read, counting days
    // in UTC, ticking quickly; `clockOffset` seconds ahead of the real time.
    // Ticks every 50 ms unless told otherwise; a tick with no whole guide stored starts a
    // download, so a test that must see none asks for a slow ticker.
    std::unique_ptr<ProgrammeGuide> guideAt(const QUrl& base, qint64 clockOffset = 0,
                                            int tickMs = 50) {
        ProgrammeGuide::Settings settings;
        settings.tickMs = tickMs;
        settings.shortGuide.pacing.spacingMs = 10;
        auto guide = std::make_unique<ProgrammeGuide>(database.pool(), settings);
        guide->setDisplayZone(QTimeZone::utc());
        if (clockOffset != 0)
            guide->setClock(
                [clockOffset] { return QDateTime::currentSecsSinceEpoch() + clockOffset; });
        guide->setServer(serverID, XtreamAPI(AppConfig{base, "demo", "demo"}));
        QCoro::waitFor(guide->whenLoaded());
        return guide;
    }
    static GuideRefreshResult refresh(ProgrammeGuide& guide) {
        return QCoro::waitFor(guide.refreshNow());
    }

    // What the database holds of guides.
    struct Stored {
        QStringList channels;
        qint64 programmes = 0;
        qint64 guides = 0;
        friend bool operator==(const Stored&, const Stored&) = default;
    };
    Stored stored() {
        return database.pool().read([](db::Connection& db) {
            Stored out;
            db::Statement query(
                db, R"(SELECT DISTINCT "epgChannelID" FROM "guideProgramme" ORDER BY 1)");
            while (query.step()) {
                QString channel;
                db::RowReader(query.handle())(channel);
                out.channels.append(channel);
            }
            out.programmes = db.execAndGet(R"(SELECT count(*) FROM "guideProgramme")").getInt64();
            out.guides = db.execAndGet(R"(SELECT count(*) FROM "guide")").getInt64();
            return out;
        });
    }

    // The first of the panel's streams whose guide fields are as wanted.
    static std::optional<GuideChannel>
    channelWhere(const ProgrammeGuide& guide,
                 const std::function<bool(const GuideChannel&)>& wanted) {
        for (qint64 id = 1001; id < 1100; ++id) {
            const auto channel = guide.channel(id);
            if (channel && wanted(*channel))
                return channel;
        }
        return std::nullopt;
    }

    TestDatabase database;
};

} // namespace kavo::test
