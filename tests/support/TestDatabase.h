#pragma once

#include "persistence/AppDatabase.h"

#include <QTemporaryDir>
#include <memory>

namespace kavo::test {

// A database file of its own under a temporary application-support directory.
struct TestDatabase {
    QTemporaryDir directory;
    std::unique_ptr<AppDatabase> database;

    TestDatabase() { reopen(); }
    AppDatabase::Options options() const { return {directory.path(), "test.kavo", nullptr}; }
    // As at the next launch: the same file opened anew.
    void reopen() {
        database.reset();
        database = AppDatabase::open(options());
    }
    QString file() const { return AppDatabase::databaseFile(options()); }
    db::DatabasePool& pool() const { return database->dbWriter(); }
};

} // namespace kavo::test
