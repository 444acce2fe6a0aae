/*
 * Applies registered schema steps once each, in registration order. migrate() creates the
 * bookkeeping table, skips identifiers already recorded, and runs each remaining step and inserts
 * its bookkeeping row inside one transaction, so a step that throws leaves neither its changes nor
 * its record.
 */
#include "Migrator.h"

#include "DateText.h"

#include <SQLiteCpp/Transaction.h>

namespace kavo::db {
namespace {

constexpr char bookkeeping[] = R"(CREATE TABLE IF NOT EXISTS "kavo_migration" (
    "identifier" TEXT NOT NULL PRIMARY KEY,
    "appliedAt" DATETIME NOT NULL))";

} // namespace

void Migrator::registerMigration(const QString& identifier, Step step) {
    m_migrations.append({identifier, std::move(step)});
}

void Migrator::migrate(Connection& db) const {
    db.exec(bookkeeping);
    const QStringList applied = appliedMigrations(db);
    for (const Migration& migration : m_migrations) {
        if (applied.contains(migration.identifier))
            continue;
        SQLite::Transaction transaction(db);
        migration.step(db);
        Statement record(
            db, R"(INSERT INTO "kavo_migration" ("identifier", "appliedAt") VALUES (?, ?))");
        Binder binder(record.handle());
        binder(migration.identifier, QDateTime::currentDateTimeUtc());
        record.run();
        transaction.commit();
    }
}

QStringList Migrator::appliedMigrations(Connection& db) {
    QStringList identifiers;
    // Without the bookkeeping table no migration has been applied, so the list is empty.
    if (!db.tableExists("kavo_migration"))
        return identifiers;
    Statement query(db, R"(SELECT "identifier" FROM "kavo_migration" ORDER BY rowid)");
    while (query.step()) {
        QString identifier;
        RowReader(query.handle())(identifier);
        identifiers.append(identifier);
    }
    return identifiers;
}

} // namespace kavo::db
