// Batches of a guide written on the writer's own thread into a real database file: all of
// them when all goes well, none after a failed one, none after it is stopped or once the
// database closes.

#include "epg/ProgrammeWriter.h"

#include "QtPrinters.h"
#include "TestDatabase.h"
#include "epg/GuideStore.h"
#include "persistence/DatabaseRecords.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace db;

const QString server = QStringLiteral("5E7A1C0D-0000-4000-8000-000000000002");

class ProgrammeWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        guideID = *pool().write([](Connection& db) {
            save(db, DBServer{server, "s", "h", "u", "p", false, false, 0,
                              QDateTime::currentDateTimeUtc()});
            return guide::beginGuide(db, server, 0);
        });
    }
    DatabasePool& pool() { return test.pool(); }

    // `size` hour-long programmes of one channel, the batch's `number` picking their starts.
    QList<DBGuideProgramme> batch(qint64 guide, int number, int size = 50) const {
        QList<DBGuideProgramme> rows;
        for (int i = 0; i < size; ++i) {
            const qint64 start = (qint64(number) * size + i) * 3600;
            rows.append({guide, "news.ae", start, start + 3600, QStringLiteral("p%1").arg(i), {}});
        }
        return rows;
    }
    qint64 stored() {
        return pool().read([](Connection& db) {
            return db.execAndGet(R"(SELECT count(*) FROM "guideProgramme")").getInt64();
        });
    }

    test::TestDatabase test;
    qint64 guideID = 0;
};

TEST_F(ProgrammeWriterTest, EveryBatchIsStoredAndCounted) {
    ProgrammeWriter writer(pool(), 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writer.push(batch(guideID, i)));
    // A repeated programme is not added twice, nor counted.
    ASSERT_TRUE(writer.push(batch(guideID, 0)));
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(writer.written(), 20 * 50);
    EXPECT_EQ(stored(), 20 * 50);
    EXPECT_EQ(writer.errorString(), "");
}

TEST_F(ProgrammeWriterTest, AFailedWriteIsToldAndNothingIsWrittenAfterIt) {
    ProgrammeWriter writer(pool());
    ASSERT_TRUE(writer.push(batch(guideID, 0)));
    // A guide that does not exist: the database refuses the batch.
    ASSERT_TRUE(writer.push(batch(guideID + 1, 1)));
    // At most two batches wait, so the failure is seen within a few more.
    bool refused = false;
    for (int i = 2; i < 6 && !refused; ++i)
        refused = !writer.push(batch(guideID, i));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(writer.finish());
    EXPECT_TRUE(writer.errorString().contains("FOREIGN KEY")) << writer.errorString().toStdString();
    EXPECT_FALSE(writer.push(batch(guideID, 10)));
    // The batch before the failed one, and none of those after it.
    EXPECT_EQ(stored(), 50);
    EXPECT_EQ(writer.written(), 50);
}

TEST_F(ProgrammeWriterTest, OnceStoppedNothingMoreIsWritten) {
    ProgrammeWriter writer(pool());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(writer.push(batch(guideID, i)));
    writer.stop();
    const qint64 rows = stored();
    EXPECT_EQ(rows, writer.written());
    EXPECT_EQ(rows % 50, 0);
    EXPECT_FALSE(writer.push(batch(guideID, 10)));
    EXPECT_FALSE(writer.finish());
    writer.stop();
    EXPECT_EQ(stored(), rows);
}

// The process can end while a guide is stored: the refresh never resumes and its writer is
// never destroyed. The database, going with the process, stops the writer before it closes
// its connection, rather than close it under a write; the batches stored are whole.
TEST_F(ProgrammeWriterTest, TheDatabaseClosingWithTheProcessStopsTheWriterFirst) {
    // Never destroyed, as at the end of the process; reachable, so not a leak.
    static ProgrammeWriter* abandoned = nullptr;
    abandoned = new ProgrammeWriter(pool(), 4);
    constexpr int rows = 2000;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(abandoned->push(batch(guideID, i, rows)));
    test.database.reset();
    EXPECT_FALSE(abandoned->push(batch(guideID, 9, rows)));

    test.reopen();
    EXPECT_EQ(stored(), abandoned->written());
    EXPECT_EQ(stored() % rows, 0);
}

} // namespace
} // namespace kavo
