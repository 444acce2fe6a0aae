// The import of an earlier version's data from its preferences file, as damaged as a disk or an
// editor can leave it: the favourites, play counts, times and resume positions, and the server
// list's JSON inside it. The import never crashes, stores only rows that keep the stores'
// rules, and leaves a database that passes SQLite's integrity check.

#include "FuzzSupport.h"
#include "model/ServerConfig.h"
#include "persistence/DatabaseRecords.h"
#include "persistence/LegacyImport.h"
#include "persistence/Schema.h"
#include "persistence/WatchEntry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUuid>
#include <new>

namespace {

using kavo::fuzz::require;
namespace db = kavo::db;

void checkImported(db::Connection& connection) {
    for (const db::DBFavorite& favorite : db::fetchAll<db::DBFavorite>(connection))
        require(kavo::contentKindFromRaw(favorite.kind).has_value(), "a favourite has a kind");
    for (const db::DBWatchEntry& entry : db::fetchAll<db::DBWatchEntry>(connection)) {
        const auto key = kavo::parseContentKey(entry.id);
        require(key && kavo::rawValue(key->kind) == entry.kind && key->id == entry.contentID,
                "a history entry is keyed by its kind and id");
    }
    for (const db::DBServer& server : db::fetchAll<db::DBServer>(connection))
        require(!kavo::uuidFromText(server.id).value_or(QUuid()).isNull(),
                "a server is keyed by its UUID");
    db::Statement check(connection, "PRAGMA integrity_check");
    QString verdict;
    require(check.step(), "the integrity check answers");
    db::RowReader(check.handle())(verdict);
    require(verdict == u"ok", "the database is whole");
}

} // namespace

// Qt reserves room for as many elements as a damaged typed value declares before it finds the
// value short; outside the sanitizer that is address space it never touches, and the value reads
// as absent. Here such a reservation is refused, and the input dropped below.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kavo::fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Qt keeps a read preferences file by name and reads it again only when its size or time
    // changed: each input gets a time of its own, long past.
    static qint64 inputs = 0;
    const QDir scratch(kavo::fuzz::scratchDirectory().path());
    const QString path = scratch.filePath(QStringLiteral("preferences.ini"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                "the preferences file can be written");
        file.write(reinterpret_cast<const char*>(data), qint64(size));
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000 + ++inputs, Qt::UTC),
                         QFileDevice::FileModificationTime);
    }
    try {
        QSettings preferences(path, QSettings::IniFormat);
        auto pool = db::DatabasePool::openInMemory();
        pool->exclusive([](db::Connection& connection) {
            db::schemaMigrations().migrate(connection);
        });
        db::importLegacyData(*pool, preferences, scratch.filePath(QStringLiteral("caches")));
        pool->read(checkImported);
    } catch (const std::bad_alloc&) {
        // The refused reservation above.
    }
    return 0;
}
