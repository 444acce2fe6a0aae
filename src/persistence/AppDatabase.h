#pragma once

#include "DatabasePool.h"

#include <QString>
#include <functional>
#include <memory>

namespace kavo {

// The owner of the database: one per process, opened on first use, open until the process
// ends. It never fails from the caller's point of view: when the file cannot be used it
// falls back to a private in-memory database, so the application keeps working but nothing
// written survives the process.
class AppDatabase {
public:
    struct Options {
        // The per-user application-support directory; created when missing.
        QString applicationSupportDirectory;
        // Names the directory of the database; empty gives the fallback name.
        QString bundleIdentifier;
        // Runs once on the file's database, after the migrations.
        std::function<void(db::DatabasePool&)> importLegacyData;
    };

    // <support>/<bundle identifier>/Database/db.sqlite, with its directories readable by the
    // user alone (the file holds panel passwords). Logs and falls back to memory when any
    // step fails; stops the process when even that fails.
    static std::unique_ptr<AppDatabase> open(const Options& options);
    static QString databaseFile(const Options& options);

    // The process's database, opened in the platform's application-support directory.
    static AppDatabase& shared();

    db::DatabasePool& dbWriter() const { return *m_pool; }

private:
    explicit AppDatabase(std::unique_ptr<db::DatabasePool> pool)
        : m_pool(std::move(pool)) {}

    std::unique_ptr<db::DatabasePool> m_pool;
};

} // namespace kavo
