#include "AppDatabase.h"

#include "LegacyImport.h"
#include "Schema.h"
#include "StoreLog.h"
#include "model/AppInfo.h"
#include "model/Preferences.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kavo {
namespace {

const QString fallbackIdentifier = QStringLiteral("arvo.pel1.Kavo");

// Creates the directory chain; the directories Kavo owns are readable by the user alone.
void makePrivateDirectory(const QString& path) {
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create the directory " + path.toStdString());
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot protect the directory " + path.toStdString());
}

// The file and the journals SQLite makes beside it take its permissions: the owner's alone.
void makePrivateFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path.toStdString() + ": " +
                                 std::strerror(errno));
    const int changed = ::fchmod(fd, 0600);
    ::close(fd);
    if (changed != 0)
        throw std::runtime_error("cannot protect " + path.toStdString());
}

QString bundleDirectoryName(const QString& identifier) {
    return identifier.isEmpty() ? fallbackIdentifier : identifier;
}

} // namespace

QString AppDatabase::databaseFile(const Options& options) {
    return QDir(options.applicationSupportDirectory)
        .filePath(bundleDirectoryName(options.bundleIdentifier) +
                  QStringLiteral("/Database/db.sqlite"));
}

std::unique_ptr<AppDatabase> AppDatabase::open(const Options& options) {
    const db::Migrator migrator = db::schemaMigrations();
    try {
        if (!QDir().mkpath(options.applicationSupportDirectory))
            throw std::runtime_error("cannot create the directory " +
                                     options.applicationSupportDirectory.toStdString());
        const QString bundleDirectory =
            QDir(options.applicationSupportDirectory)
                .filePath(bundleDirectoryName(options.bundleIdentifier));
        makePrivateDirectory(bundleDirectory);
        makePrivateDirectory(QDir(bundleDirectory).filePath(QStringLiteral("Database")));
        const QString file = databaseFile(options);
        makePrivateFile(file);
        auto pool = db::DatabasePool::openFile(file);
        pool->exclusive([&](db::Connection& db) { migrator.migrate(db); });
        if (options.importLegacyData)
            options.importLegacyData(*pool);
        return std::unique_ptr<AppDatabase>(new AppDatabase(std::move(pool)));
    } catch (const std::exception& error) {
        logStoreFailure(dbLog(), "[Kavo] SQLite unavailable, using in-memory database: ", error);
    }
    try {
        auto pool = db::DatabasePool::openInMemory();
        pool->exclusive([&](db::Connection& db) { migrator.migrate(db); });
        return std::unique_ptr<AppDatabase>(new AppDatabase(std::move(pool)));
    } catch (const std::exception& error) {
        qFatal("Kavo: could not open any database: %s", error.what());
    }
}

AppDatabase& AppDatabase::shared() {
    static const std::unique_ptr<AppDatabase> database = [] {
        Options options;
        options.applicationSupportDirectory =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        options.bundleIdentifier = QString::fromLatin1(bundleIdentifier);
        options.importLegacyData = [](db::DatabasePool& pool) {
            const auto preferences = openPreferences();
            db::importLegacyData(
                pool, *preferences,
                QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        };
        return open(options);
    }();
    return *database;
}

} // namespace kavo
