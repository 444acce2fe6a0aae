// The guide in a real database file: a new guide becomes visible only once whole, the old
// one goes a piece at a time, and the guide goes with its server.

#include "epg/GuideStore.h"

#include "QtPrinters.h"
#include "TestDatabase.h"
#include "epg/GuideIngest.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/Schema.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace db;

// The key of the DBServer row and of every guide call below.
const QString server = QStringLiteral("5E7A1C0D-0000-4000-8000-000000000001");
constexpr qint64 day = 24 * 60 * 60;
constexpr qint64 now = 1'704'067'200; // 2024-01-01 00:00 UTC

// Formats an instant as a fourteen-digit UTC time followed by a " +0000" offset.
QByteArray xmltvTime(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
               .toString(QStringLiteral("yyyyMMddHHmmss"))
               .toLatin1() +
           " +0000";
}

// An XMLTV document: each channel's programmes, an hour each, from `from` to `to`.
QByteArray document(const QStringList& channels, qint64 from, qint64 to) {
    QByteArray out = "<?xml version=\"1.0\"?>\n<tv>\n";
    for (const QString& channel : channels) {
        // One programme per hour, from `from` up to but not including `to`. Titles count hours
        // since `from`, so in a document starting a day back, the programme at `now` is "news.ae
        // 24".
        for (qint64 start = from; start < to; start += 3600)
            out += "<programme start=\"" + xmltvTime(start) + "\" stop=\"" +
                   xmltvTime(start + 3600) + "\" channel=\"" + channel.toUtf8() + "\"><title>" +
                   channel.toUtf8() + ' ' + QByteArray::number((start - from) / 3600) +
                   "</title><desc>About it.</desc></programme>\n";
    }
    return out + "</tv>\n";
}

// Each test gets a fresh database holding one server and its four guide channels.
class GuideStore : public ::testing::Test {
protected:
    void SetUp() override {
        pool().write([this](Connection& db) {
            // The server row must exist first; beginGuide gives nullopt for a server that has
            // none.
            save(db, DBServer{server, "s", "h", "u", "p", false, false, 0,
                              QDateTime::currentDateTimeUtc()});
            guide::writeGuideChannels(db, server, channels);
        });
    }
    DatabasePool& pool() { return test.pool(); }

    // Writes a whole download into a new guide, completed when `complete`.
    qint64 store(const QByteArray& bytes, bool complete, qint64 at = now) {
        // Dereferenced without a check because SetUp has already saved the server.
        const qint64 id = *pool().write(
            [&](Connection& db) { return guide::beginGuide(db, server, double(at)); });
        // The scope is built from the fixture's channels and the fixed `now`, not from `at`, so
        // every stored guide keeps the same span.
        GuideIngest ingest(pool(), id, GuideScope::of(channels, now), 7);
        // Feeding 1000-byte slices splits elements across calls, and each feed must succeed.
        for (qsizetype i = 0; i < bytes.size(); i += 1000)
            EXPECT_TRUE(ingest.feed(bytes.mid(i, 1000)));
        EXPECT_TRUE(ingest.finish()) << ingest.errorString().toStdString();
        // Until completeGuide runs, readGuideState does not see this guide.
        if (complete)
            pool().write([&](Connection& db) { guide::completeGuide(db, id, double(at)); });
        return id;
    }
    guide::GuideState state() {
        return pool().read([](Connection& db) { return guide::readGuideState(db, server); });
    }
    // The table name is pasted into the SQL, so only the literal names in these tests are passed.
    qint64 count(const char* table) {
        return pool().read([&](Connection& db) {
            return db.execAndGet(std::string("SELECT count(*) FROM \"") + table + '"').getInt64();
        });
    }

    test::TestDatabase test;
    // Channel "news.ae" keeps three days of archive; "film.sa" none; two streams share it.
    const QList<GuideChannel> channels{{1, "News.AE", true, 3},
                                       {2, "film.sa", false, 0},
                                       {3, "film.sa", true, 0},
                                       {4, std::nullopt, true, 5}};
};

TEST_F(GuideStore, KeepsTheServersChannelsFromTheArchiveWindowToAWeekAhead) {
    // The document runs from five days back to nine days ahead, wider than the kept span.
    // "other.ae" is not one of the server's guide channels.
    const qint64 id =
        store(document({"news.ae", "film.sa", "other.ae"}, now - 5 * day, now + 9 * day), true);
    const guide::GuideState s = state();
    EXPECT_EQ(s.guideID, id);
    EXPECT_EQ(s.completedAt, double(now));
    EXPECT_EQ(s.channelsWithProgrammes, (QSet<QString>{"news.ae", "film.sa"}));
    ASSERT_EQ(s.channels.size(), 4);
    // "News.AE" is matched and stored as "news.ae".
    EXPECT_EQ(s.channels[0].epgChannelID, "news.ae"); // lower-cased
    // No panel clock exists until writePanelClock stores one.
    EXPECT_EQ(s.clock, std::nullopt);

    const auto span = [&](const QString& channel) {
        return pool().read([&](Connection& db) { return guide::readSpan(db, id, channel); });
    };
    // Three days back for the archive, one day for a channel without: both to a week ahead.
    EXPECT_EQ(span("news.ae"), std::pair(now - 3 * day, now + 7 * day - 3600));
    // "film.sa"'s streams have their archive either off or set to zero days, so it keeps one day
    // back. The last programme kept starts an hour before a week ahead and ends exactly a week
    // ahead.
    EXPECT_EQ(span("film.sa"), std::pair(now - day, now + 7 * day - 3600));
    EXPECT_EQ(span("other.ae"), std::nullopt);
}

TEST_F(GuideStore, ReadsNowAndNextWindowsAndADaysProgrammes) {
    const qint64 id = store(document({"news.ae", "film.sa"}, now - day, now + day), true);
    const auto window = pool().read([&](Connection& db) {
        // "none" has no programmes and gets no key, leaving two keys.
        return guide::readWindow(db, id, {"news.ae", "film.sa", "none"}, now + 1800, now + 7200);
    });
    EXPECT_EQ(window.keys().size(), 2);
    const QList<Programme>& news = window["news.ae"];
    // The one on at the window's start, then those that start inside it.
    ASSERT_EQ(news.size(), 2);
    // The window is [now + 1800, now + 7200). The programme at `now` is on at its start and is
    // kept, the one at now + 3600 starts inside it, and the one at now + 7200 starts at its end
    // and is left out.
    EXPECT_EQ(news[0].start, now);
    EXPECT_EQ(news[0].title, "news.ae 24");
    EXPECT_EQ(news[0].description, std::nullopt); // titles only
    EXPECT_EQ(news[1].start, now + 3600);

    const auto programmes = pool().read([&](Connection& db) {
        // Three programmes: those starting 3, 2 and 1 hours back. The one ending exactly at the
        // range's start and the one starting at `now` are both out.
        return guide::readProgrammes(db, id, "film.sa", now - 3 * 3600, now);
    });
    ASSERT_EQ(programmes.size(), 3);
    EXPECT_EQ(programmes[0].start, now - 3 * 3600);
    // Unlike readWindow, readProgrammes returns descriptions.
    EXPECT_EQ(programmes[0].description, "About it.");
}

TEST_F(GuideStore, ANewGuideShowsOnlyOnceWholeAndTheOldOneGoesAPieceAtATime) {
    const qint64 first = store(document({"news.ae"}, now - day, now + day), true);
    // A guide still being written is invisible.
    const qint64 second = store(document({"film.sa"}, now, now + 3600), false, now + 100);
    EXPECT_EQ(state().guideID, first);
    EXPECT_EQ(state().channelsWithProgrammes, QSet<QString>{"news.ae"});
    // Nothing is pruned while it is being written, nor the visible guide.
    EXPECT_EQ(pool().write(
                  [](Connection& db) { return guide::pruneGuides(db, server, double(now), 10); }),
              0);

    pool().write([&](Connection& db) { guide::completeGuide(db, second, double(now + 100)); });
    EXPECT_EQ(state().guideID, second);
    EXPECT_EQ(state().channelsWithProgrammes, QSet<QString>{"film.sa"});
    // The first guide's 48 programmes go ten at a time, then the guide itself.
    QList<qint64> deleted;
    // n starts at 1 only to enter the loop; it stops after the first call that deletes nothing.
    for (qint64 n = 1; n > 0;) {
        n = pool().write(
            [](Connection& db) { return guide::pruneGuides(db, server, double(now), 10); });
        deleted.append(n);
    }
    // The first guide holds 48 hourly programmes (a day back to a day ahead), deleted as 10, 10,
    // 10, 10 and 8, then its guide row as 1. What remains is the second guide and its single
    // programme.
    EXPECT_EQ(deleted, (QList<qint64>{10, 10, 10, 10, 8, 1, 0}));
    EXPECT_EQ(count("guide"), 1);
    EXPECT_EQ(count("guideProgramme"), 1);
}

TEST_F(GuideStore, AbandonedGuidesArePrunedOnlyOnceOld) {
    const qint64 visible = store(document({"news.ae"}, now, now + 3600), true);
    const qint64 abandoned = store(document({"news.ae"}, now, now + 7200), false, now - day);
    // The abandoned guide was begun a day back and the recent one at `now`. Against the cutoff of
    // an hour back, only the abandoned one is old enough to prune.
    const qint64 recent = store(document({"news.ae"}, now, now + 7200), false, now);
    // A large limit, repeated until a call deletes nothing, empties out everything that can be
    // pruned.
    while (pool().write([](Connection& db) {
        return guide::pruneGuides(db, server, double(now - 3600), 1000);
    }) > 0) {
    }
    const auto ids = pool().read([](Connection& db) {
        QList<qint64> ids;
        // Rows are read in "id" order, so the visible guide comes before the recent one.
        forEachRow<DBGuide>(db, {}, "id", [&](DBGuide&& g) { ids.append(g.id); });
        return ids;
    });
    EXPECT_EQ(ids, (QList<qint64>{visible, recent}));
    EXPECT_FALSE(ids.contains(abandoned));
}

TEST_F(GuideStore, TheGuideGoesWithItsServer) {
    store(document({"news.ae"}, now, now + 3600), true);
    pool().write([](Connection& db) {
        guide::writePanelClock(db, server, {"Asia/Riyadh", "x", 1, {"ts"}}, double(now));
    });
    EXPECT_EQ(state().clock, (PanelClock{"Asia/Riyadh", "x", 1, {"ts"}}));
    // Deleting the server row removes its guides, programmes, guide channels and panel clock, as
    // the loop below checks.
    pool().write([](Connection& db) { deleteOne<DBServer>(db, {server}); });
    for (const char* table : {"guide", "guideProgramme", "guideChannel", "panelClock"})
        EXPECT_EQ(count(table), 0) << table;
    // A server without a row stores nothing.
    EXPECT_EQ(pool().write([](Connection& db) { return guide::beginGuide(db, server, 1); }),
              std::nullopt);
}

TEST(GuideMigration, ADatabaseOfTheFirstSchemaGetsTheGuidesTablesAndKeepsItsRows) {
    test::TestDatabase test;
    // As the previous version left it: "initial" alone, with a server.
    test.pool().exclusive([](Connection& db) {
        for (const char* table : {"panelClock", "guideChannel", "guideProgramme", "guide"})
            db.exec(std::string("DROP TABLE \"") + table + '"');
        db.exec(R"(DELETE FROM "kavo_migration" WHERE "identifier" = 'guide')");
    });
    test.pool().write([](Connection& db) {
        EXPECT_EQ(Migrator::appliedMigrations(db), QStringList{"initial"});
        save(db, DBServer{server, "s", "h", "u", "p", false, false, 0,
                          QDateTime::currentDateTimeUtc()});
    });
    // Reopening runs the migrator, which applies "guide" again while the server row written before
    // survives.
    test.reopen();
    test.pool().read([](Connection& db) {
        EXPECT_EQ(Migrator::appliedMigrations(db), (QStringList{"initial", "guide"}));
        EXPECT_EQ(fetchAll<DBServer>(db).size(), 1);
        EXPECT_TRUE(db.tableExists("guideProgramme"));
    });
}

} // namespace
} // namespace kavo
