/*
 * Times a guide file's trip into the store against a floor of a bare XML token scan plus raw
 * prepared inserts of the same rows, reports the peak resident memory of the first ingest, then
 * times now-and-next lookups over many channels. run reads the guide's head once, ingests into
 * fresh Scratch databases and keeps the fastest round, then copies the last store's rows into
 * another Scratch for the floor's inserts. check ends the process at the first failed condition,
 * so every printed result comes from runs that passed.
 */
#include "EpgBenchmark.h"

#include "epg/GuideInflater.h"
#include "epg/GuideIngest.h"
#include "epg/GuideStore.h"
#include "epg/NowNextWindow.h"
#include "epg/XmltvTime.h"
#include "persistence/AppDatabase.h"
#include "persistence/DatabaseRecords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <vector>

namespace kavo::bench {
namespace {

using namespace db;

// The ingest and the floor each run this many times, each round on a fresh database, and the
// smallest time of each is kept.
constexpr int rounds = 2;
// Both the ingest and the raw scan read the file in pieces of 1 048 576 bytes, so they see the
// same read sizes.
constexpr qint64 pieceBytes = 1 << 20;
constexpr int nowNextChannels = 25'000;
const QString serverID = QStringLiteral("0BE4C5E5-0000-4000-8000-0000000000E9");

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    }
}

// A new database file with the application's schema and the server's row.
struct Scratch {
    // Declared before database, so the directory exists when the constructor body opens the file
    // in it and, members being destroyed in reverse order, is removed only after the database is
    // closed.
    QTemporaryDir directory;
    std::unique_ptr<AppDatabase> database;

    Scratch() {
        database = AppDatabase::open({directory.path(), "bench.kavo", nullptr});
        pool().write([](Connection& db) {
            save(db, DBServer{serverID, "bench", "h", "u", "p", true, true, 0,
                              QDateTime::currentDateTimeUtc()});
        });
    }
    DatabasePool& pool() const { return database->dbWriter(); }
};

// Hands the file's plain XML to `take` piece by piece, inflating it when it is compressed.
template <typename Take>
void forEachPlainPiece(const QString& path, Take&& take) {
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "cannot read the guide file");
    GuideInflater inflater;
    const auto output = [&](const QByteArray& plain) { take(plain); };
    while (!file.atEnd())
        check(inflater.feed(file.read(pieceBytes), output), "the guide file is damaged");
    // finish hands over what the inflater still holds after the last piece; failing here means the
    // compressed stream ended early.
    check(inflater.finish(output), "the guide file is cut short");
}

// The guide's date and channels, from its head: every channel is taken as the server's,
// with a week of archive, so the whole file is in scope.
struct GuideHead {
    qint64 date = 0;
    QList<GuideChannel> channels;
};

// Reads 64 KiB pieces and stops once the first programme element starts, so only the head of a
// large guide is decoded.
GuideHead readHead(const QString& path) {
    GuideHead head;
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "cannot read the guide file");
    GuideInflater inflater;
    QXmlStreamReader xml;
    bool done = false;
    while (!done && !file.atEnd()) {
        inflater.feed(file.read(64 * 1024), [&](const QByteArray& plain) { xml.addData(plain); });
        // In incremental mode readNext returns Invalid when the buffered data runs out
        // mid-document, which ends this loop until the next piece is added; the reader keeps its
        // place across pieces.
        while (!done && !xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
            if (!xml.isStartElement())
                continue;
            // When the date attribute is missing or does not parse, the current time is used as
            // the guide's date.
            if (xml.name() == u"tv")
                head.date = parseXmltvTime(xml.attributes().value(QLatin1String("date")))
                                .value_or(QDateTime::currentSecsSinceEpoch());
            else if (xml.name() == u"channel")
                head.channels.append({head.channels.size() + 1,
                                      xml.attributes().value(QLatin1String("id")).toString(), true,
                                      7});
            else if (xml.name() == u"programme")
                done = true;
        }
    }
    check(!head.channels.isEmpty(), "the guide file lists no channels");
    return head;
}

struct Ingested {
    qint64 rows = 0;
};

Ingested ingest(const QString& path, DatabasePool& pool, const GuideHead& head) {
    const auto guideID =
        pool.write([](Connection& db) { return guide::beginGuide(db, serverID, 0); });
    check(guideID.has_value(), "no guide could be begun");
    GuideIngest ingest(pool, *guideID, GuideScope::of(head.channels, head.date));
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "cannot read the guide file");
    while (!file.atEnd())
        check(ingest.feed(file.read(pieceBytes)), qPrintable(ingest.errorString()));
    check(ingest.finish(), qPrintable(ingest.errorString()));
    pool.write([&](Connection& db) { guide::completeGuide(db, *guideID, 1); });
    return {ingest.programmesStored()};
}

// The floor's first half: every token of the document read, nothing kept.
qint64 rawScan(const QString& path) {
    QXmlStreamReader xml;
    qint64 tokens = 0;
    // One reader takes every piece, so a token split across two pieces is counted once, after the
    // rest of it arrives.
    forEachPlainPiece(path, [&](const QByteArray& plain) {
        xml.addData(plain);
        while (xml.readNext() != QXmlStreamReader::Invalid)
            ++tokens;
        // Running out of data at a piece's end is the expected stop; any other error means the XML
        // is malformed.
        check(xml.error() == QXmlStreamReader::PrematureEndOfDocumentError ||
                  xml.error() == QXmlStreamReader::NoError,
              "the raw scan failed");
    });
    return tokens;
}

// SQLITE_STATIC makes SQLite read the text in place, so the string must stay alive until the
// statement is reset or rebound; the length is in bytes, twice the UTF-16 units, e.g. 5 characters
// → 10.
void bindText(sqlite3_stmt* statement, int index, const QString& text) {
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

// The floor's second half: the rows ours stored, read back untimed a batch at a time, and
// inserted with one prepared statement in one transaction; the time of the inserts alone.
double rawInsertMs(DatabasePool& from, DatabasePool& into) {
    const qint64 guideID =
        into.write([](Connection& db) { return *guide::beginGuide(db, serverID, 0); });
    QList<DBGuideProgramme> rows;
    qint64 lastRow = 0;
    double ms = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    // Beginning the transaction, every batch and the commit all run inside this one exclusive call
    // on the target pool.
    into.exclusive([&](Connection& connection) {
        db = connection.getHandle();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           R"(INSERT INTO "guideProgramme" VALUES (?, ?, ?, ?, ?, ?)
                              ON CONFLICT DO NOTHING)",
                           -1, &insert, nullptr);
        for (;;) {
            rows.clear();
            // Keyset paging: each batch takes up to 20 000 rows with rowid above lastRow, and
            // reading each rowid into lastRow leaves it at the batch's highest, so rows 1–20 000
            // are followed by 20 001 onward.
            from.read([&](Connection& source) {
                Statement query(source, R"(SELECT rowid, "epgChannelID", "start", "stop",
                    "title", "description" FROM "guideProgramme" WHERE rowid > ?
                    ORDER BY rowid LIMIT 20000)");
                Binder(query.handle())(lastRow);
                while (query.step()) {
                    DBGuideProgramme& row = rows.emplace_back();
                    RowReader(query.handle())(lastRow, row.epgChannelID, row.start, row.stop,
                                              row.title, row.description);
                }
            });
            if (rows.isEmpty())
                break;
            // The timer starts only after the batch has been read, so reading is left out and only
            // binding and stepping count.
            QElapsedTimer timer;
            timer.start();
            for (const DBGuideProgramme& row : rows) {
                // Every column is bound again for each row; the text bound in place stays alive in
                // rows until rows.clear() at the start of the next batch.
                sqlite3_bind_int64(insert, 1, guideID);
                bindText(insert, 2, row.epgChannelID);
                sqlite3_bind_int64(insert, 3, row.start);
                sqlite3_bind_int64(insert, 4, row.stop);
                bindText(insert, 5, row.title);
                if (row.description)
                    bindText(insert, 6, *row.description);
                else
                    sqlite3_bind_null(insert, 6);
                check(sqlite3_step(insert) == SQLITE_DONE, "raw insert failed");
                sqlite3_reset(insert);
            }
            ms += double(timer.nsecsElapsed()) / 1e6;
        }
        // Finalizing and the commit are added to the insert time, since the rows join the database
        // only when the transaction commits.
        QElapsedTimer timer;
        timer.start();
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ms += double(timer.nsecsElapsed()) / 1e6;
    });
    return ms;
}

// Returns the number on the named line, e.g. "VmRSS:   123456 kB" cut after the field, trimmed to
// "123456 kB", first word 123456; 0 when the file cannot be read or no line starts with field.
qint64 statusKB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)))
                .trimmed()
                .split(' ')
                .first()
                .toLongLong();
    }
    return 0;
}

// Clears the kernel's record of the process's peak resident size.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Now and next for 25 000 channels, through the stream → channel map and the window, against
// a binary search over plain arrays of the same starts.
void nowNext() {
    // Each channel gets 12 programmes of 1800, 2700, 3600 and 4500 seconds in turn, starting 1 to
    // 1.5 hours before now, so every channel has a programme at now and one after it; channel 0
    // runs now−3600 to now−1800, then to now+900, spanning now, then to now+4500.
    constexpr qint64 now = 1'700'000'000;
    constexpr int perChannel = 12;
    QHash<QString, QList<Programme>> byChannel;
    QHash<qint64, QString> channelOf;
    QHash<qint64, int> slotOf;
    std::vector<std::vector<qint64>> starts(nowNextChannels);
    for (int c = 0; c < nowNextChannels; ++c) {
        const QString key = QStringLiteral("ch%1.kavo").arg(c);
        channelOf.insert(c + 1, key);
        QList<Programme> programmes;
        qint64 start = now - 3600 - (c % 7) * 300;
        for (int i = 0; i < perChannel; ++i) {
            const qint64 stop = start + 1800 + (i % 4) * 900;
            // About two thousand titles, as a large guide has.
            programmes.append(
                {start, stop, QStringLiteral("برنامج %1").arg((c * 31 + i * 7) % 2000), {}, {}});
            starts[size_t(c)].push_back(start);
            start = stop;
        }
        byChannel.insert(key, std::move(programmes));
    }
    const NowNextWindow window(byChannel, now - 3600, now + 6 * 3600);
    // Slots are found once here, outside the timing, so the timed loop measures only the id → slot
    // lookup and the window query.
    for (auto stream = channelOf.cbegin(); stream != channelOf.cend(); ++stream)
        slotOf.insert(stream.key(), window.slotOf(stream.value()));

    qint64 found = 0;
    const double ours = fastestRun(5, [&] {
        found = 0;
        for (qint64 id = 1; id <= nowNextChannels; ++id) {
            const NowAndNext result = window.at(slotOf.value(id, -1), now);
            found += result.now.has_value() + result.next.has_value();
        }
    });
    // Every channel must yield both a now and a next: 2 × 25 000 = 50 000 hits.
    check(found == 2 * nowNextChannels, "now and next are missing");
    volatile qint64 sink = 0;
    const double floor = fastestRun(5, [&] {
        qint64 total = 0;
        for (const auto& list : starts)
            total += std::upper_bound(list.begin(), list.end(), now) - list.begin();
        sink = total;
    });
    printRatio(QStringLiteral("epg-now-next-25000"), ours, floor);
    std::printf("epg-now-next-25000 %.2f ms (budget 16 ms)\n", ours);
}

int run(const QStringList& arguments) {
    const auto path = option(arguments, QStringLiteral("xmltv"));
    if (!path) {
        std::fprintf(stderr, "usage: kavo-bench epg --xmltv FILE\n");
        return 1;
    }
    const GuideHead head = readHead(*path);

    std::unique_ptr<Scratch> ours = std::make_unique<Scratch>();
    // The peak is cleared just before the first ingest and the base resident size read after it,
    // so peakKB − baseKB is what that ingest added.
    const bool peakKnown = resetPeak();
    const qint64 baseKB = statusKB("VmRSS:");
    Ingested stored;
    QElapsedTimer first;
    first.start();
    stored = ingest(*path, ours->pool(), head);
    double oursMs = double(first.nsecsElapsed()) / 1e6;
    // Read after the first round only; later rounds are timed but not measured for memory.
    const qint64 peakKB = statusKB("VmHWM:");
    check(stored.rows > 0, "no programme was stored");
    for (int i = 1; i < rounds; ++i) {
        // The new Scratch is built, and the old one destroyed on assignment, before the timer
        // starts, so neither is timed.
        ours = std::make_unique<Scratch>();
        QElapsedTimer timer;
        timer.start();
        stored = ingest(*path, ours->pool(), head);
        oursMs = std::min(oursMs, double(timer.nsecsElapsed()) / 1e6);
    }

    double floorMs = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        volatile qint64 tokens = rawScan(*path);
        const double scanMs = double(timer.nsecsElapsed()) / 1e6;
        check(tokens > 0, "the raw scan read nothing");
        const Scratch into;
        const double insertMs = rawInsertMs(ours->pool(), into.pool());
        // A round's floor is its scan plus its inserts, and the smallest sum is kept, e.g. 900+300
        // then 850+320 → 1170.
        floorMs = i == 0 ? scanMs + insertMs : std::min(floorMs, scanMs + insertMs);
    }
    std::printf("epg-xmltv: %lld channels, %lld programmes stored\n",
                qlonglong(head.channels.size()), qlonglong(stored.rows));
    printRatio(QStringLiteral("epg-xmltv"), oursMs, floorMs);
    if (peakKnown)
        std::printf("epg-xmltv peak memory %.1f MB above the base of %.1f MB (budget 64 MB)\n",
                    double(peakKB - baseKB) / 1024, double(baseKB) / 1024);
    else
        std::printf("epg-xmltv peak memory unknown: /proc/self/clear_refs cannot be written\n");
    std::fflush(stdout);

    nowNext();
    return 0;
}

} // namespace

BenchCommand epgBenchmark() {
    return {QStringLiteral("epg"), QStringLiteral("epg --xmltv FILE"), &run};
}

} // namespace kavo::bench
