#pragma once

#include "RecordQueries.h"

#include <QList>
#include <QString>
#include <functional>

namespace kavo::db {

// Applies schema steps in the order they were registered, each once per database file. The
// identifiers of applied steps are kept in a table of the migrator's own; each step and its
// record run in one transaction, so a step is either wholly applied and recorded or not at all.
class Migrator {
public:
    using Step = std::function<void(Connection&)>;

    void registerMigration(const QString& identifier, Step step);
    // Throws SQLite::Exception when a step fails; earlier steps stay applied.
    void migrate(Connection& db) const;

    static QStringList appliedMigrations(Connection& db);

private:
    struct Migration {
        QString identifier;
        Step step;
    };
    QList<Migration> m_migrations;
};

} // namespace kavo::db
