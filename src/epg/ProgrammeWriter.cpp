/*
 * A caller hands batches to push, which puts them in a bounded queue; a worker thread, started in
 * the constructor, takes them one at a time and stores each with a pool write, while finish waits
 * for the queue to empty. One mutex and one condition variable guard the queue, the writing flag,
 * the count and the error. The first error, including the one stop sets, makes every later push
 * and finish return false.
 */
#include "ProgrammeWriter.h"

#include "GuideStore.h"

namespace kavo {

ProgrammeWriter::ProgrammeWriter(db::DatabasePool& pool, int depth)
    : m_pool(pool)
    , m_depth(size_t(std::max(1, depth)))
    , m_thread([this] { run(); })
    , m_closeGuard(pool.addCloseGuard([this] { stop(); })) {}

ProgrammeWriter::~ProgrammeWriter() {
    m_pool.removeCloseGuard(m_closeGuard);
    stop();
}

void ProgrammeWriter::stop() {
    {
        const std::lock_guard lock(m_lock);
        m_closing = true;
        m_queue.clear();
        // Setting an error here also wakes any push or finish that is waiting and makes it return
        // false.
        if (m_error.isEmpty())
            m_error = QStringLiteral("the guide's writing was stopped");
    }
    m_changed.notify_all();
    // Stopped from two threads at once (the pool closing with the process as the refresh
    // ends), the thread is joined once.
    const std::lock_guard joining(m_joinLock);
    if (m_thread.joinable())
        m_thread.join();
}

bool ProgrammeWriter::push(QList<db::DBGuideProgramme> batch) {
    std::unique_lock lock(m_lock);
    // The caller blocks while `depth` batches wait; an error ends the wait at once.
    m_changed.wait(lock, [this] { return m_queue.size() < m_depth || !m_error.isEmpty(); });
    if (!m_error.isEmpty())
        return false;
    m_queue.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool ProgrammeWriter::finish() {
    std::unique_lock lock(m_lock);
    // m_writing covers a batch already taken off the queue but not yet stored, so finish does not
    // return while it is still being written.
    m_changed.wait(lock, [this] { return (m_queue.empty() && !m_writing) || !m_error.isEmpty(); });
    return m_error.isEmpty();
}

void ProgrammeWriter::run() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        // Closing ends the thread even though batches were queued; stop has already dropped them.
        if (m_closing)
            return;
        QList<db::DBGuideProgramme> batch = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        // The lock is let go during the write, so push can queue the next batch meanwhile.
        lock.unlock();
        m_changed.notify_all(); // room for the next batch
        qint64 added = 0;
        QString error;
        try {
            added = m_pool.write(
                [&batch](db::Connection& db) { return guide::insertProgrammes(db, batch); });
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        batch.clear();
        lock.lock();
        m_writing = false;
        m_written += added;
        // Only the first failure is kept, and the batches still waiting are dropped, since nothing
        // after a failure is stored.
        if (!error.isEmpty() && m_error.isEmpty()) {
            m_error = error;
            m_queue.clear();
        }
        m_changed.notify_all();
    }
}

} // namespace kavo
