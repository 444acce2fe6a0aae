/*
 * Opens connections, lends reader connections, runs the close guards and begins and ends
 * transactions for the pool. Readers are opened lazily, up to the maximum, and kept in an idle
 * list; a Lease's destructor puts its reader back and wakes one waiting caller. In memory, a read
 * lease holds the writer mutex and uses the writer connection. pinTwoReaders starts two read
 * transactions under the writer's write lock, so both see the same commit.
 */
#include "DatabasePool.h"

namespace kavo::db {
namespace {

// A reader may wait for the writer's checkpoint, and two processes may share the file.
constexpr int busyTimeoutMs = 5000;

} // namespace

DatabasePool::DatabasePool(QString path, int maxReaders)
    : m_path(std::move(path))
    , m_maxReaders(maxReaders) {
    // One thread, so asynchronous writes run one at a time in the order they were submitted.
    m_writerQueue.setMaxThreadCount(1);
    // In memory this is 0, but asynchronous reads then go to the writer queue, so this queue is
    // not used.
    m_readerQueue.setMaxThreadCount(maxReaders);
}

DatabasePool::~DatabasePool() {
    {
        // Held while the writers stop, so that none goes away meanwhile.
        const std::lock_guard lock(m_guardsLock);
        // Every guard's stop runs under the lock. removeCloseGuard therefore waits here, and no
        // writer can leave while the guards run.
        for (const auto& [id, stop] : m_closeGuards)
            stop();
    }
    m_writerQueue.waitForDone();
    m_readerQueue.waitForDone();
}

int DatabasePool::addCloseGuard(std::function<void()> stop) {
    const std::lock_guard lock(m_guardsLock);
    // Ids start at 1 and only grow, so a removed id is never handed out again.
    const int id = m_nextGuardID++;
    m_closeGuards.emplace(id, std::move(stop));
    return id;
}

void DatabasePool::removeCloseGuard(int id) {
    const std::lock_guard lock(m_guardsLock);
    m_closeGuards.erase(id);
}

std::unique_ptr<Connection> DatabasePool::openConnection(const QString& path, bool create) {
    // The connection has no mutex of its own. Each connection is used by one thread at a time: the
    // writer under m_writerLock, a reader by the one lease holding it.
    int flags = SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX;
    if (create)
        flags |= SQLite::OPEN_CREATE;
    // Every ":memory:" connection is a separate database. That is why the in-memory pool uses one
    // connection for everything.
    auto db = std::make_unique<Connection>(path.isEmpty() ? ":memory:" : path.toStdString(), flags,
                                           busyTimeoutMs);
    db->exec("PRAGMA foreign_keys = ON");
    if (!path.isEmpty()) {
        Statement mode(*db, "PRAGMA journal_mode = WAL");
        QString journal;
        if (mode.step())
            RowReader(mode.handle())(journal);
        if (journal != u"wal")
            throw SQLite::Exception("the database cannot use a write-ahead log");
        db->exec("PRAGMA synchronous = NORMAL");
    }
    return db;
}

std::unique_ptr<DatabasePool> DatabasePool::openFile(const QString& path, int maxReaders) {
    std::unique_ptr<DatabasePool> pool(new DatabasePool(path, maxReaders));
    // Only the writer may create the file. Readers open with create false, so they never make one.
    pool->m_writer = openConnection(path, true);
    // Fail now on a file that is not a database, rather than at the first read.
    pool->m_writer->exec("SELECT count(*) FROM sqlite_schema");
    return pool;
}

std::unique_ptr<DatabasePool> DatabasePool::openInMemory() {
    std::unique_ptr<DatabasePool> pool(new DatabasePool(QString(), 0));
    pool->m_writer = openConnection(QString(), true);
    return pool;
}

DatabasePool::Lease::Lease(DatabasePool& pool, std::unique_ptr<Connection> reader)
    : m_pool(&pool)
    , m_reader(std::move(reader)) {}

DatabasePool::Lease::Lease(DatabasePool& pool, std::unique_lock<std::mutex> writerLock)
    : m_pool(&pool)
    , m_writerLock(std::move(writerLock)) {}

DatabasePool::Lease::~Lease() {
    // A writer lease has no reader to return; its unique_lock member releases the writer mutex
    // when it is destroyed.
    if (!m_reader)
        return;
    {
        const std::lock_guard lock(m_pool->m_readersLock);
        m_pool->m_idleReaders.push_back(std::move(m_reader));
    }
    m_pool->m_readerReturned.notify_one();
}

DatabasePool::Lease DatabasePool::leaseReader() {
    if (isInMemory())
        return Lease(*this, std::unique_lock(m_writerLock));
    std::unique_lock lock(m_readersLock);
    // Waits until an idle reader exists or fewer than the maximum are open.
    m_readerReturned.wait(
        lock, [this] { return !m_idleReaders.empty() || m_openReaders < m_maxReaders; });
    if (!m_idleReaders.empty()) {
        std::unique_ptr<Connection> reader = std::move(m_idleReaders.back());
        m_idleReaders.pop_back();
        return Lease(*this, std::move(reader));
    }
    // The slot is counted before unlocking, so other callers see it taken while this connection
    // opens outside the lock.
    ++m_openReaders;
    lock.unlock();
    try {
        return Lease(*this, openConnection(m_path, false));
    } catch (...) {
        // When opening fails, the slot is given back and one waiter is woken so it can try.
        lock.lock();
        --m_openReaders;
        lock.unlock();
        m_readerReturned.notify_one();
        throw;
    }
}

std::pair<std::shared_ptr<DatabasePool::Lease>, std::shared_ptr<DatabasePool::Lease>>
DatabasePool::pinTwoReaders() {
    auto first = std::make_shared<Lease>(leaseReader());
    auto second = std::make_shared<Lease>(leaseReader());
    const std::lock_guard lock(m_writerLock);
    // BEGIN IMMEDIATE holds the database's write lock, so no commit can land between the two
    // readers' first reads.
    begin(*m_writer, true);
    try {
        for (const auto& lease : {first, second}) {
            Connection& reader = lease->connection();
            begin(reader, false);
            // A read transaction takes its view of the database at its first read.
            reader.exec("SELECT count(*) FROM sqlite_schema");
        }
    } catch (...) {
        rollback(*m_writer);
        rollback(first->connection());
        rollback(second->connection());
        throw;
    }
    // The writer wrote nothing; the rollback only releases the write lock, after both snapshots
    // are fixed.
    rollback(*m_writer);
    return {std::move(first), std::move(second)};
}

void DatabasePool::begin(Connection& db, bool forWriting) {
    // A writer takes the write lock at once, so that it never has to upgrade a read lock.
    db.exec(forWriting ? "BEGIN IMMEDIATE" : "BEGIN");
}

void DatabasePool::rollback(Connection& db) noexcept {
    try {
        // Autocommit 0 means a transaction is open. ROLLBACK is sent only then, since sending it
        // without one fails.
        if (!db.getHandle() || sqlite3_get_autocommit(db.getHandle()) == 0)
            db.exec("ROLLBACK");
    } catch (...) {
        // The transaction is gone already; nothing is left to undo.
    }
}

} // namespace kavo::db
