#pragma once

#include "RecordQueries.h"
#include "model/Expected.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace kavo::db {

// A database failure handed across threads: the SQLite error's description.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& description)
        : std::runtime_error(description.toStdString()) {}
};

// Every read and write of the program goes through here. Over a file: one writer connection,
// whose writes are serialized, and up to five reader connections that read the last committed
// state while a write runs. In memory: one connection for everything. Each closure runs inside
// one transaction: committed when it returns, rolled back when it throws.
class DatabasePool {
public:
    // Write-ahead log with synchronous NORMAL and foreign keys on every connection; throws
    // SQLite::Exception when the file cannot be opened or switched to the write-ahead log.
    static std::unique_ptr<DatabasePool> openFile(const QString& path, int maxReaders = 5);
    // A private database that lives as long as the pool.
    static std::unique_ptr<DatabasePool> openInMemory();
    ~DatabasePool();
    DatabasePool(const DatabasePool&) = delete;
    DatabasePool& operator=(const DatabasePool&) = delete;

    // Writers with threads of their own are stopped before the connections close: a pool that
    // goes with the process would otherwise close the writer's connection under a write.
    // `stop` returns once its writer has stopped; a guard is removed before its writer goes.
    int addCloseGuard(std::function<void()> stop);
    void removeCloseGuard(int id);

    bool isInMemory() const { return m_path.isEmpty(); }
    // The database file; empty in memory.
    QString path() const { return m_path; }

    template <typename Work>
    using Result = std::invoke_result_t<Work&, Connection&>;

    // On the calling thread; the result, or SQLite::Exception.
    template <typename Work>
    Result<Work> read(Work&& work) {
        const Lease lease = leaseReader();
        return inTransaction(lease.connection(), false, work);
    }
    template <typename Work>
    Result<Work> write(Work&& work) {
        const std::lock_guard lock(m_writerLock);
        return inTransaction(*m_writer, true, work);
    }

    // Alone on the writer connection, outside any transaction: for schema steps, which
    // manage their own.
    template <typename Work>
    Result<Work> exclusive(Work&& work) {
        const std::lock_guard lock(m_writerLock);
        return work(*m_writer);
    }

    // On the pool's own threads, resuming the caller where it awaited; throws DatabaseError.
    template <typename Work>
    QCoro::Task<Result<Work>> asyncRead(Work work) {
        auto outcome = co_await take(
            submit(isInMemory() ? m_writerQueue : m_readerQueue, readJob(std::move(work))));
        co_return unwrap(std::move(outcome));
    }
    template <typename Work>
    QCoro::Task<Result<Work>> asyncWrite(Work work) {
        auto outcome = co_await take(submit(m_writerQueue, writeJob(std::move(work))));
        co_return unwrap(std::move(outcome));
    }

    // Two reads at once on two connections that see the same committed state, as if both ran
    // in one transaction, and then `join` of their results. In memory, one after the other in
    // one transaction. All of it runs on the pool's threads, so it goes on while the caller's
    // thread is busy.
    template <typename WorkA, typename WorkB, typename Join>
    QCoro::Task<std::invoke_result_t<Join&, Result<WorkA>, Result<WorkB>>>
    asyncReadTogether(WorkA a, WorkB b, Join join);

private:
    explicit DatabasePool(QString path, int maxReaders);

    // A connection lent for one read: a pooled reader, or the writer itself in memory.
    class Lease {
    public:
        Lease(DatabasePool& pool, std::unique_ptr<Connection> reader);
        Lease(DatabasePool& pool, std::unique_lock<std::mutex> writerLock);
        Lease(Lease&&) = default;
        ~Lease();
        Connection& connection() const { return m_reader ? *m_reader : *m_pool->m_writer; }

    private:
        DatabasePool* m_pool;
        std::unique_ptr<Connection> m_reader;
        std::unique_lock<std::mutex> m_writerLock;
    };
    Lease leaseReader();

    // Two readers whose read transactions see the same commit: they are begun while the
    // writer holds the database's write lock, so nothing can commit between them.
    std::pair<std::shared_ptr<Lease>, std::shared_ptr<Lease>> pinTwoReaders();

    static std::unique_ptr<Connection> openConnection(const QString& path, bool create);

    // Runs `work` in a transaction that is committed when it returns and rolled back when it
    // throws.
    template <typename Work>
    static Result<Work> inTransaction(Connection& db, bool forWriting, Work& work) {
        begin(db, forWriting);
        return thenCommit(db, work);
    }
    // Runs `work` inside the transaction already begun on `db`, and ends it.
    template <typename Work>
    static Result<Work> thenCommit(Connection& db, Work& work) {
        try {
            if constexpr (std::is_void_v<Result<Work>>) {
                work(db);
                db.exec("COMMIT");
            } else {
                Result<Work> result = work(db);
                db.exec("COMMIT");
                return result;
            }
        } catch (...) {
            rollback(db);
            throw;
        }
    }
    static void begin(Connection& db, bool forWriting);
    static void rollback(Connection& db) noexcept;

    template <typename T>
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    // Runs `call` and keeps its result or the description of what it threw.
    template <typename Call, typename Value = std::invoke_result_t<Call&>>
    static Expected<Stored<Value>, QString> capture(Call&& call) noexcept {
        try {
            if constexpr (std::is_void_v<Value>) {
                call();
                return std::monostate{};
            } else {
                return call();
            }
        } catch (const std::exception& error) {
            return failure(QString::fromUtf8(error.what()));
        }
    }

    // Jobs are made in plain functions, outside the coroutines that await them.
    template <typename Work>
    auto readJob(Work work) {
        return [this, work = std::move(work)]() mutable {
            return capture([&] { return read(work); });
        };
    }
    template <typename Work>
    auto writeJob(Work work) {
        return [this, work = std::move(work)]() mutable {
            return capture([&] { return write(work); });
        };
    }

    // `b` runs on a thread of its own while `a` runs on the job's thread.
    template <typename WorkA, typename WorkB, typename Join>
    auto togetherJob(WorkA a, WorkB b, Join join) {
        return [this, a = std::move(a), b = std::move(b), join = std::move(join)]() mutable {
            return capture([&] {
                const auto pinned = pinTwoReaders();
                auto later = std::async(std::launch::async,
                                        [&] { return thenCommit(pinned.second->connection(), b); });
                auto firstResult = thenCommit(pinned.first->connection(), a);
                return join(std::move(firstResult), later.get());
            });
        };
    }
    template <typename WorkA, typename WorkB, typename Join>
    static auto bothJob(WorkA a, WorkB b, Join join) {
        return
            [a = std::move(a), b = std::move(b), join = std::move(join)](Connection& db) mutable {
                auto first = a(db);
                return join(std::move(first), b(db));
            };
    }

    // A job's result handed back whole: a future's own copy of it would keep the result
    // shared, and the first change to it would copy it all.
    template <typename Value>
    struct Pending {
        QFuture<void> done;
        std::shared_ptr<std::optional<Value>> value;
    };

    template <typename Job>
    static auto submit(QThreadPool& queue, Job job) {
        using Value = std::invoke_result_t<Job&>;
        auto promise = std::make_shared<QPromise<void>>();
        Pending<Value> pending{promise->future(), std::make_shared<std::optional<Value>>()};
        auto shared = std::make_shared<Job>(std::move(job));
        queue.start([promise, shared, value = pending.value] {
            promise->start();
            value->emplace((*shared)());
            promise->finish();
        });
        return pending;
    }

    template <typename Value>
    static QCoro::Task<Value> take(Pending<Value> pending) {
        co_await pending.done;
        co_return std::move(**pending.value);
    }

    template <typename Value>
    static auto unwrap(Expected<Value, QString> outcome) {
        if (!outcome)
            throw DatabaseError(outcome.error());
        if constexpr (!std::is_same_v<Value, std::monostate>)
            return std::move(*outcome);
    }

    QString m_path;
    int m_maxReaders;
    std::unique_ptr<Connection> m_writer;
    std::mutex m_writerLock;

    std::mutex m_readersLock;
    std::condition_variable m_readerReturned;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
    int m_openReaders = 0;

    std::mutex m_guardsLock;
    std::map<int, std::function<void()>> m_closeGuards;
    int m_nextGuardID = 1;

    // Asynchronous writes run one after the other on one thread; reads on up to five.
    QThreadPool m_writerQueue;
    QThreadPool m_readerQueue;
};

// Defined after the class: clang wants the job makers it calls defined first.
template <typename WorkA, typename WorkB, typename Join>
QCoro::Task<std::invoke_result_t<Join&, DatabasePool::Result<WorkA>, DatabasePool::Result<WorkB>>>
DatabasePool::asyncReadTogether(WorkA a, WorkB b, Join join) {
    if (isInMemory())
        co_return co_await asyncRead(bothJob(std::move(a), std::move(b), std::move(join)));
    auto outcome = co_await take(
        submit(m_readerQueue, togetherJob(std::move(a), std::move(b), std::move(join))));
    co_return unwrap(std::move(outcome));
}

} // namespace kavo::db
